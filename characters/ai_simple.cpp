/*
 * Steers a creature at the player every frame through its nav agent and turns a bullet hit into a
 * delayed removal. start() finds the agent and the player, and update() does nothing without both.
 * The death flag is set on the first bullet and makes later contacts return at once, so the
 * removal routine is started from here only once.
 */
#include "characters/ai_simple.h"

#include <algorithm>

#include "core/player_tags.h"
#include "platform/math/random.h"

namespace hs {

void AI_Simple::describe(ClassBuilder<AI_Simple>& c) {
    c.field("player", &AI_Simple::player)
        .field("anim", &AI_Simple::anim)
        .field("nav", &AI_Simple::nav)
        .field("death", &AI_Simple::death)
        .routine("deathTimerMob", &AI_Simple::deathTimerMob);
}

void AI_Simple::start() {
    nav = object().getComponent<NavMeshAgent>();
    player = world().findWithTag(kPlayer1Tag);
}

void AI_Simple::update() {
    // Also while dying: the agent is stopped then.
    if (!nav || !player) return;
    const Vec3 target = player->transform().position();
    nav->follow(target, glm::distance(target, transform().position()));
}

void AI_Simple::onTriggerEnter(Collider& other) {
    if (death) return;
    if (other.object().compareTag(kPlayer1Tag)) {
        if (anim) anim->play("attack");
    } else if (other.object().compareTag("bullet")) {
        death = true;
        startRoutine(deathTimerMob());
        // The upper bound is left out of the draw, so the animator gets 1 or 2.
        if (anim) anim->setInteger("death", rng().range(1, 3));
        if (nav) nav->setStopped(true);
    }
}

Routine AI_Simple::deathTimerMob() {
    co_await waitSeconds(kBodyLingers);
    world().destroy(&object());
}

}  // namespace hs
