/*
 * Turns a digit key or a turn of the wheel into one click on a slot's button. The slots are
 * gathered afresh from the active children, in child order, so positions shift as items come and
 * go.
 */
#include "interaction/inventory_keys.h"

#include <array>

namespace hs {

int InventoryKeys::kindOf(const InventoryScript* inv, const Object& slot) {
    if (!inv) return -1;
    // The match is by object address, so a slot's kind does not depend on its place among the
    // children.
    for (size_t k = 0; k < inv->imgsColors.size(); ++k)
        if (const Image* frame = inv->imgsColors[k].get(); frame && &frame->object() == &slot)
            return static_cast<int>(k);
    return -1;
}

void InventoryKeys::update() {
    const Input& in = world().input();
    int pick = -1;
    // With several digits pressed in one frame the highest wins, and any digit takes precedence
    // over the wheel.
    for (int n = 0; n < 9; ++n)
        if (in.keyDown(static_cast<Key>(static_cast<int>(Key::Num1) + n))) pick = n;
    const float wheel = in.wheel();
    if (pick < 0 && wheel == 0.0f) return;

    std::array<Button*, 32> shown{};
    int count = 0;
    for (Object* child : object().children()) {
        if (!child->activeSelf() || count == static_cast<int>(shown.size())) continue;
        if (Button* b = child->getComponent<Button>()) shown[static_cast<size_t>(count++)] = b;
    }
    if (count == 0) return;
    if (pick < 0) {
        // Rolling the wheel towards the player moves on to the right, as in a row of tools.
        const int step = wheel < 0.0f ? 1 : -1;
        const InventoryScript* inv = InventoryScript::instance.get();
        int current = -1;
        for (int i = 0; i < count && inv; ++i)
            if (kindOf(inv, shown[static_cast<size_t>(i)]->object()) == inv->currentIndex) current = i;
        // Adding count keeps the left side from going negative: with 5 slots, stepping left from 0
        // gives (0 - 1 + 5) % 5 = 4. If no shown slot matches the hand, stepping right starts at
        // the first slot and stepping left at the last.
        pick = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    }
    if (pick < count) shown[static_cast<size_t>(pick)]->click();
}

}  // namespace hs
