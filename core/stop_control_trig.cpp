/*
 * Calls ControllerDontMove on the assigned controller whenever a player-tagged collider enters;
 * with no controller set, entering does nothing.
 */
#include "core/stop_control_trig.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"

namespace hs {

void stopControlTrig::describe(ClassBuilder<stopControlTrig>& c) {
    c.field("controller", &stopControlTrig::controller);
}

void stopControlTrig::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayerTag) && controller) controller->ControllerDontMove();
}

}  // namespace hs
