#pragma once
// A walker that wanders between random waypoints, with no pauses and no animation.
#include <vector>

#include "platform/core/world.h"
#include "platform/world3d/nav_agent.h"

namespace hs {

class AI_Pechka : public Component {
    HS_COMPONENT(AI_Pechka, Component)
  public:
    static constexpr float kWaypointReach = 5.0f;

    std::vector<Handle<Object>> waypoints;
    int32_t waypoint_index = 0;
    float distCurrWayp = 0.0f;
    int32_t waypoint_last = 0;
    bool changeWayp = true;
    Handle<NavMeshAgent> nav;

    static void describe(ClassBuilder<AI_Pechka>& c);
    void update() override;
};

/// The next waypoint of a random walk: any index but `excluded`. With no other index to take
/// (no waypoints, or only the excluded one) it keeps what there is instead of drawing for ever:
/// the only waypoint, or -1 for none.
int32_t drawOtherWaypoint(int count, int32_t excluded);

}  // namespace hs
