/*
 * Passes a player-tagged collider's entry on to startGame of the assigned controller, but only
 * with gcont set; other colliders are ignored.
 */
#include "core/game_start_script.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"

namespace hs {

void gamestartscript::describe(ClassBuilder<gamestartscript>& c) {
    c.field("gamecontrol", &gamestartscript::gamecontrol).field("gcont", &gamestartscript::gcont);
}

void gamestartscript::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kPlayerTag)) return;
    if (gcont && gamecontrol) gamecontrol->startGame();
}

}  // namespace hs
