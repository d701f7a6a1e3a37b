/*
 * Measures the distance from the tagged player to the monster on every update and switches the
 * monster's active state around one threshold.
 */
#include "characters/ai_idle.h"

#include "core/player_tags.h"

namespace hs {

void ai_idle::describe(ClassBuilder<ai_idle>& c) {
    c.field("dist", &ai_idle::dist).field("player1", &ai_idle::player1).field("monster", &ai_idle::monster);
}

void ai_idle::start() {
    player1 = world().findWithTag(kPlayerTag);
}

void ai_idle::update() {
    // With either one gone, the monster keeps its last state.
    if (!monster || !player1) return;
    dist = glm::distance(player1->transform().position(), monster->transform().position());
    // Exactly at the distance it stays as it is.
    if (dist < kHideWithin)
        monster->setActive(false);
    else if (dist > kHideWithin)
        monster->setActive(true);
}

}  // namespace hs
