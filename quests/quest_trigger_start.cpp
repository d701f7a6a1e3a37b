/*
 * Links the player's position to the quest program. Entering a trigger starts whichever quest
 * QuestManager is offering, as the trigger itself does not know which one that is. triggerPosRand
 * works earlier, moving a trigger when QuestManager offers the waiting quest.
 */
#include "quests/quest_trigger_start.h"

#include "core/player_tags.h"
#include "platform/math/random.h"
#include "platform/world3d/colliders.h"
#include "player/first_person_controller.h"
#include "quests/quest_manager.h"

namespace hs {

void QuestTriggerStart::describe(ClassBuilder<QuestTriggerStart>& c) {
    c.field("iscontroller", &QuestTriggerStart::iscontroller);
}

void QuestTriggerStart::onTriggerEnter(Collider& other) {
    Object& who = other.object();
    if (!who.compareTag(kPlayer1Tag)) return;
    if (QuestManager::instance) QuestManager::instance->startQuest(iscontroller);
    // The player's body collider sits under the object that carries the controller.
    if (auto* fpc = who.getComponentInParent<FirstPersonController>()) fpc->ControllerDontMove();
    // Hides the trigger even when it is not among those startQuest has already hidden.
    object().setActive(false);
}

void triggerPosRand::describe(ClassBuilder<triggerPosRand>& c) {
    c.field("waypoint", &triggerPosRand::waypoint)
        .field("trig", &triggerPosRand::trig)
        .op("randompod", &triggerPosRand::randompod);
}

void triggerPosRand::randompod() {
    if (waypoint.empty() || !trig) return;
    // The upper bound is excluded, so three points give an index from 0 to 2; the empty list was
    // ruled out above.
    const Handle<Object>& point = waypoint[static_cast<size_t>(rng().range(0, static_cast<int>(waypoint.size())))];
    // Only the position is copied; the trigger keeps its rotation.
    if (point) trig->transform().setPosition(point->transform().position());
}

}  // namespace hs
