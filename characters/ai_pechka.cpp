/*
 * Walks an agent from waypoint to waypoint, drawing the next index at random once the current one
 * is within reach. The draw is a free function that the chasers share.
 */
#include "characters/ai_pechka.h"

#include "platform/math/random.h"

namespace hs {

int32_t drawOtherWaypoint(int count, int32_t excluded) {
    const bool otherExists = count > 1 || (count == 1 && excluded != 0);
    // A sole waypoint is returned even when it is the excluded one, and an empty list gives -1,
    // which update takes as nowhere to go.
    if (!otherExists) return count == 1 ? 0 : -1;
    int32_t index = excluded;
    while (index == excluded) index = rng().range(0, count);
    return index;
}

void AI_Pechka::describe(ClassBuilder<AI_Pechka>& c) {
    c.field("waypoints", &AI_Pechka::waypoints)
        .field("waypoint_index", &AI_Pechka::waypoint_index)
        .field("distCurrWayp", &AI_Pechka::distCurrWayp)
        .field("waypoint_last", &AI_Pechka::waypoint_last)
        .field("changeWayp", &AI_Pechka::changeWayp)
        .field("nav", &AI_Pechka::nav);
}

void AI_Pechka::update() {
    if (waypoint_index < 0 || waypoint_index >= static_cast<int>(waypoints.size())) return;
    const Object* waypoint = waypoints[static_cast<size_t>(waypoint_index)].get();
    if (!waypoint) return;
    const Vec3 target = waypoint->transform().position();
    if (nav) nav->setDestination(target);
    distCurrWayp = glm::distance(target, transform().position());
    // The flag allows one draw per arrival: the following update only sets it again, even if the
    // new waypoint is also within reach.
    if (distCurrWayp < kWaypointReach && changeWayp) {
        changeWayp = false;
        waypoint_index = drawOtherWaypoint(static_cast<int>(waypoints.size()), waypoint_last);
    } else {
        changeWayp = true;
    }
}

}  // namespace hs
