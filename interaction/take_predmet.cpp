#include "interaction/take_predmet.h"

#include "interaction/inventory_script.h"

namespace hs {

void TakePredmet::describe(ClassBuilder<TakePredmet>& c) {
    c.field("invIndex", &TakePredmet::invIndex).field("value", &TakePredmet::value);
}

void TakePredmet::Interact() {
    // Without an inventory to take them the items stay where they lie.
    InventoryScript* inv = InventoryScript::instance.get();
    if (!inv) return;
    inv->addInventory(invIndex, value);
    world().destroy(&object());
}

}  // namespace hs
