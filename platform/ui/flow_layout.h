#pragma once
// Places the shown children of an element in cells of one size, in rows centred in the element
// from its bottom edge upwards (or, with `fromTop`, from its top edge down, to be read as a page):
// a hidden child takes no place, so the shown ones close up, and a row that would be wider than the
// element goes on in the next row. The children's own anchors and positions are not used.
#include "platform/ui/ui_rect.h"

namespace hs {

class FlowLayout : public Component {
    HS_COMPONENT(FlowLayout, Component)
public:
    Vec2 cellSize{100.0f, 100.0f};
    float spacing = 10.0f;
    bool fromTop = false;

    static void describe(ClassBuilder<FlowLayout>& c);
    /// The rectangle of a shown child inside the element's rectangle `area` (canvas units).
    Rect cellRect(const Rect& area, const Object& child) const;
    /// Cells in one row of an element this wide (at least 1).
    int perRow(float width) const;
};

}  // namespace hs
