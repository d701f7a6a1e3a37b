/*
 * Moves a route forward whenever the player enters a checkpoint: WaypTrigger passes the entry to
 * the shared WaypController, which hides all checkpoints and shows the next one, or finishes the
 * quest after the last.
 */
#include "quests/wayp_controller.h"

#include "core/player_tags.h"
#include "platform/audio/audio_source.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_manager.h"
#include "quests/quest_text.h"

namespace hs {

void WaypController::describe(ClassBuilder<WaypController>& c) {
    c.field("waypoints", &WaypController::waypoints)
        .field("index", &WaypController::index)
        .op("nextWayp", &WaypController::nextWayp);
}

void WaypController::nextWayp() {
    ++index;
    for (const Handle<Object>& w : waypoints) quest::setShown(w, false);
    // With three waypoints index runs 0, 1, 2; the third call makes it 3, so the first is shown
    // again and index is back at 0 before finishQuest() runs.
    if (static_cast<size_t>(index) == waypoints.size()) {
        if (!waypoints.empty()) quest::setShown(waypoints[0], true);
        index = 0;
        if (QuestManager::instance) QuestManager::instance->finishQuest();
    } else if (index >= 0 && static_cast<size_t>(index) < waypoints.size()) {
        quest::setShown(waypoints[static_cast<size_t>(index)], true);
    }
    if (auto* a = object().getComponent<AudioSource>()) a->play();
}

void WaypTrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayer1Tag) && WaypController::instance)
        WaypController::instance->nextWayp();
}

}  // namespace hs
