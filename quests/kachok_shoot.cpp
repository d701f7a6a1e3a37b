/*
 * Two independent launchers, each gated by a flag. A swing closes its own gate and a routine
 * reopens it half a second later, while the rocket launcher polls its flag every frame and clears
 * it as it fires.
 */
#include "quests/kachok_shoot.h"

#include "platform/math/random.h"
#include "platform/world3d/colliders.h"

namespace hs {

void KachokShoot::describe(ClassBuilder<KachokShoot>& c) {
    c.field("animPalka", &KachokShoot::animPalka)
        .field("rand", &KachokShoot::rand)
        .field("can", &KachokShoot::can)
        .op("shoot", &KachokShoot::shoot)
        .routine("cooldown", &KachokShoot::cooldown);
}

void KachokShoot::shoot() {
    if (!can) return;
    can = false;
    startRoutine(cooldown());
    // The upper bound is excluded, so the draw is 0 or 1: 1 plays "hit1", 0 plays "hit".
    rand = rng().range(0, 2);
    if (animPalka) animPalka->play(rand == 1 ? "hit1" : "hit");
}

Routine KachokShoot::cooldown() {
    co_await waitSeconds(0.5f);
    can = true;
}

void rocketPusk::describe(ClassBuilder<rocketPusk>& c) {
    c.field("rocket", &rocketPusk::rocket)
        .field("point", &rocketPusk::point)
        .field("speed", &rocketPusk::speed)
        .field("shoot", &rocketPusk::shoot);
}

void rocketPusk::update() {
    if (!shoot) return;
    // Cleared before the handles are checked, so a request made without a template or a point is
    // dropped, not kept for later.
    shoot = false;
    if (!rocket || !point) return;
    const Transform& from = point->transform();
    Object* r = world().instantiate(*rocket, from.position(), from.rotation());
    // The push follows the point's forward direction; a template without a Rigidbody is still
    // spawned but gets no force.
    if (auto* body = r->getComponent<Rigidbody>()) body->addForce(from.forward() * speed);
}

}  // namespace hs
