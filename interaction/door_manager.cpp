/*
 * Tests the shared key counter when the player's collider enters, and switches four objects once
 * it is complete.
 */
#include "interaction/door_manager.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"
#include "quests/schetchi_key.h"

namespace hs {

void DoorManager::describe(ClassBuilder<DoorManager>& c) {
    c.field("door1", &DoorManager::door1)
        .field("doorOpen", &DoorManager::doorOpen)
        .field("HINTtrigger", &DoorManager::HINTtrigger)
        .field("HINT", &DoorManager::HINT);
}

void DoorManager::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kPlayer1Tag)) return;
    const SchetchiKey* keys = SchetchiKey::instance.get();
    // A scene with no key counter is treated as incomplete, so the door stays shut. Entering again
    // after opening just sets the same states.
    if (!keys || !keys->complete) return;
    quest::setShown(door1, false);
    quest::setShown(doorOpen, true);
    quest::setShown(HINTtrigger, false);
    quest::setShown(HINT, false);
}

}  // namespace hs
