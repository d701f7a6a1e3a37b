#include "core/stop_game_trigger.h"

#include "core/player_tags.h"
#include "core/timer_game.h"
#include "platform/world3d/colliders.h"

namespace hs {

void stopGameTrigger::onTriggerEnter(Collider& other) {
    // Entering again finishes again, compared with the same record read at start.
    if (other.object().compareTag(kPlayerTag) && timerGame::instance)
        timerGame::instance->finishGame();
}

}  // namespace hs
