/*
 * Turns one carried pie into a flying object: the count drops in deathSurvManager, then a copy of
 * bullet appears at point and is pushed forward.
 */
#include "survival/pirog_drop.h"

#include "platform/world3d/colliders.h"
#include "survival/death_surv_manager.h"

namespace hs {

void PirogDrop::describe(ClassBuilder<PirogDrop>& c) {
    c.field("anim", &PirogDrop::anim)
        .field("bullet", &PirogDrop::bullet)
        .field("point", &PirogDrop::point)
        .field("SpeedAim", &PirogDrop::SpeedAim)
        .op("drop", &PirogDrop::drop);
}

void PirogDrop::drop() {
    deathSurvManager* m = deathSurvManager::instance.get();
    if (!m || m->pirogCount <= 0) return;
    if (anim) anim->play("use");
    m->minusPirog();
    if (!bullet || !point) return;
    const Transform& from = point->transform();
    Object* shot = world().instantiate(*bullet, from.position(), from.rotation());
    // SpeedAim scales the push: with 400 and a forward of (0, 0, 1), the force is (0, 0, 400).
    if (auto* body = shot->getComponent<Rigidbody>()) body->addForce(from.forward() * SpeedAim);
}

}  // namespace hs
