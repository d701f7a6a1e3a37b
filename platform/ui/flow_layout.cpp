/*
 * Computes where a child sits in a grid of equal cells whose rows are centred one by one. cellRect
 * counts the shown siblings to find the child's index, asks perRow how many cells fit, and derives
 * row and column from the two; nothing is cached, so a change in the children or the width shows
 * at the next call.
 */
#include "platform/ui/flow_layout.h"

#include <algorithm>
#include <cmath>

namespace hs {

void FlowLayout::describe(ClassBuilder<FlowLayout>& c) {
    c.field("cellSize", &FlowLayout::cellSize)
        .field("spacing", &FlowLayout::spacing)
        .field("fromTop", &FlowLayout::fromTop);
}

int FlowLayout::perRow(float width) const {
    const float step = cellSize.x + spacing;
    if (step <= 0.0f) return 1;
    // n cells need only n - 1 gaps, so one spacing is added to the width first: for width 320,
    // cells of 100 and spacing 10, 330 / 110 = 3. The minimum of 1 also keeps the divisions in
    // cellRect valid.
    return std::max(1, static_cast<int>(std::floor((width + spacing) / step)));
}

Rect FlowLayout::cellRect(const Rect& area, const Object& child) const {
    int index = -1, shown = 0;
    for (const Object* c : object().children()) {
        if (!c->activeSelf() || !c->getComponent<UIRect>()) continue;
        if (c == &child) index = shown;
        ++shown;
    }
    if (index < 0) index = shown++;  // a hidden child is placed as if it came last
    const int n = perRow(area.size().x);
    const int row = index / n, col = index % n;
    // The last row may be short and is centred by its own count: 5 shown children at 3 per row
    // leave 5 - 3 = 2 in row 1.
    const int inRow = std::min(n, shown - row * n);
    const float rowWidth = static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing;
    Rect r;
    r.min.x = area.min.x + (area.size().x - rowWidth) * 0.5f + static_cast<float>(col) * (cellSize.x + spacing);
    const float down = static_cast<float>(row) * (cellSize.y + spacing);
    r.min.y = fromTop ? area.max.y - down - cellSize.y : area.min.y + down;
    r.max = r.min + cellSize;
    return r;
}

}  // namespace hs
