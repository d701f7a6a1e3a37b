/*
 * Copies this trigger's stop flag to the current timerGame on a player's entry or a direct
 * timeVoid call; the clock acts on it at its next tick.
 */
#include "core/stop_timer_trigger.h"

#include "core/player_tags.h"
#include "core/timer_game.h"
#include "platform/world3d/colliders.h"

namespace hs {

void stopTimerTrigger::describe(ClassBuilder<stopTimerTrigger>& c) {
    c.field("stop", &stopTimerTrigger::stop).op("timeVoid", &stopTimerTrigger::timeVoid);
}

void stopTimerTrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) timeVoid();
}

void stopTimerTrigger::timeVoid() {
    if (timerGame::instance) timerGame::instance->stop = stop;
}

}  // namespace hs
