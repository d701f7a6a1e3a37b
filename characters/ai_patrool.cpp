/*
 * Steers a navigation agent along a list of waypoints. Start may replace the list with tagged
 * objects, then launches a routine that alternates walking and pausing through the idle flag.
 * Update reads that flag, or the player's distance instead, to switch the agent on and off, and
 * moves the index on once a waypoint is near.
 */
#include "characters/ai_patrool.h"

#include "core/player_tags.h"
#include "platform/math/random.h"

namespace hs {

void AI_Patrool::describe(ClassBuilder<AI_Patrool>& c) {
    c.field("customWaypoint", &AI_Patrool::customWaypoint)
        .field("nav", &AI_Patrool::nav)
        .field("waypoints", &AI_Patrool::waypoints)
        .field("waypoint_index", &AI_Patrool::waypoint_index)
        .field("anim", &AI_Patrool::anim)
        .field("random", &AI_Patrool::random)
        .field("idle", &AI_Patrool::idle)
        .field("isPlayertarget", &AI_Patrool::isPlayertarget)
        .field("distance_player", &AI_Patrool::distance_player)
        .field("player", &AI_Patrool::player)
        .routine("randomidle", &AI_Patrool::randomidle);
}

void AI_Patrool::start() {
    // Drawn on the scene's own list; the tagged chain found next keeps the index.
    waypoint_index = rng().range(0, static_cast<int>(waypoints.size()));
    player = world().findWithTag(kPlayer1Tag);
    if (!customWaypoint) {
        std::vector<Object*> found;
        world().findAllWithTag("patrolwayp", found);
        waypoints.assign(found.begin(), found.end());
    }
    startRoutine(randomidle());
}

Object* AI_Patrool::current() const {
    // The index may come from a longer list than the present one: 4 drawn from five scene
    // waypoints is out of range when three tagged ones replace them.
    if (waypoint_index < 0 || waypoint_index >= static_cast<int>(waypoints.size())) return nullptr;
    return waypoints[static_cast<size_t>(waypoint_index)].get();
}

void AI_Patrool::update() {
    Object* waypoint = current();
    const Vec3 here = transform().position();
    bool walking;
    if (isPlayertarget) {
        walking = player && glm::distance(player->transform().position(), here) < distance_player;
        // In this mode the flag follows the player, so what the pause routine writes lasts only
        // until the next update.
        idle = !walking;
    } else {
        walking = !idle;
    }
    const Vec3 target = waypoint ? waypoint->transform().position() : Vec3(0.0f);
    if (walking && waypoint && nav) nav->setDestination(target);
    if (nav && nav->enabled() != walking) nav->setEnabled(walking);
    if (!waypoint) return;
    if (glm::distance(target, here) < kWaypointReach) {
        const int count = static_cast<int>(waypoints.size());
        int next = random ? rng().range(0, count) : waypoint_index + 1;
        // With three waypoints, index 2 steps to 3 and wraps to 0; a random draw stays below the
        // count.
        if (next == count) next = 0;
        waypoint_index = next;
    }
}

Routine AI_Patrool::randomidle() {
    co_await waitSeconds(static_cast<float>(rng().range(10, 30)));
    idle = true;
    // Draws 1 to 4, as the upper bound is excluded; 0 is left for the end of the pause.
    if (anim) anim->setInteger("idle", rng().range(1, 5));
    co_await waitSeconds(static_cast<float>(rng().range(7, 15)));
    idle = false;
    if (anim) anim->setInteger("idle", 0);
    if (nav) nav->setStopped(false);
    startRoutine(randomidle());
}

}  // namespace hs
