#pragma once
// What each step of Detour's crowd is spared, shared with the benchmarks' bare-Detour baselines so
// that both do the same work. A shortcut past the next corner is looked for only while a corner
// stands before the path's end. Velocities are sampled round obstacles only while a neighbour or
// a wall is near; with none, the sampling would only blur the way the agent heads. An agent that
// the last step left at rest (no velocity, none wanted, not moved, no search waiting) sits out of
// the steps while no moving agent is within its reach: the others still see it where it stands
// and steer round it, and it takes its steps again as soon as one comes near or it is given
// something to do. Its steps would have left it as it was, since nothing it reacts to changed.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

namespace hs::nav_detail {

/// The step flags `base` trimmed to what the agent's next step needs, judged from its last step.
inline unsigned char stepFlags(const dtCrowdAgent& ag, unsigned char base) {
    unsigned char flags = base & static_cast<unsigned char>(~(DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE));
    // The path's end as the only corner: the way there is already straight.
    const bool endInSight = ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END);
    if ((base & DT_CROWD_OPTIMIZE_VIS) && !endInSight) flags |= DT_CROWD_OPTIMIZE_VIS;
    if ((base & DT_CROWD_OBSTACLE_AVOIDANCE) && (ag.nneis > 0 || ag.boundary.getSegmentCount() > 0))
        flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return flags;
}

inline bool isZero(const float* v) {
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

/// Whether the last step left the agent at rest: standing where it stood before the step
/// (`before`), with no velocity and none wanted, and no path being searched for.
inline bool atRest(const dtCrowdAgent& ag, const float* before) {
    if (ag.state != DT_CROWDAGENT_STATE_WALKING) return false;
    if (ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
        ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
        ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        return false;
    return isZero(ag.vel) && isZero(ag.nvel) && isZero(ag.dvel) && ag.npos[0] == before[0] &&
           ag.npos[1] == before[1] && ag.npos[2] == before[2];
}

/// Whether `other` is within reach of an agent resting at `ag`: the crowd steers an agent by the
/// neighbours within its collision query range.
inline bool withinReach(const dtCrowdAgent& ag, float otherX, float otherZ) {
    const float dx = otherX - ag.npos[0], dz = otherZ - ag.npos[2];
    const float reach = ag.params.collisionQueryRange + 1e-3f;
    return dx * dx + dz * dz <= reach * reach;
}
inline bool withinReach(const dtCrowdAgent& ag, const dtCrowdAgent& other) {
    return withinReach(ag, other.npos[0], other.npos[2]);
}

/// An agent sitting out is passed over by the crowd's steps but stays among the neighbours.
inline void sitOut(dtCrowdAgent& ag) {
    ag.state = DT_CROWDAGENT_STATE_INVALID;
}
inline void comeBack(dtCrowdAgent& ag) {
    ag.state = DT_CROWDAGENT_STATE_WALKING;
}

}  // namespace hs::nav_detail
