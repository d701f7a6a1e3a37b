/*
 * A throw spends one item of the selected kind, refreshes the inventory and then launches a copy
 * of the bullet template from the throw point. The kind is read from the inventory at the moment
 * of the throw.
 */
#include "interaction/rock_drop.h"

#include "interaction/inventory_script.h"
#include "platform/world3d/colliders.h"

namespace hs {

void RockDrop::describe(ClassBuilder<RockDrop>& c) {
    c.field("bullet", &RockDrop::bullet)
        .field("point", &RockDrop::point)
        .field("SpeedAim", &RockDrop::SpeedAim)
        .op("drop", &RockDrop::drop);
}

void RockDrop::drop() {
    InventoryScript* inv = InventoryScript::instance.get();
    if (!inv) return;
    const int kind = inv->currentIndex;
    if (kind < 0 || static_cast<size_t>(kind) >= inv->counts.size()) return;  // the empty hand too
    // A reference, so the decrement changes the inventory's own entry.
    int32_t& count = inv->counts[static_cast<size_t>(kind)];
    if (count <= 0) return;
    --count;
    inv->connectInventory();
    if (count == 0) {
        inv->clearInventory();
        inv->connectInventory();
    }
    // The last one is thrown even though the hand is now empty.
    if (!bullet || !point) return;
    const Transform& from = point->transform();
    Object* shot = world().instantiate(*bullet, from.position(), from.rotation());
    // A projectile without a Rigidbody still appears but gets no push.
    if (auto* body = shot->getComponent<Rigidbody>()) body->addForce(from.forward() * SpeedAim);
}

}  // namespace hs
