#pragma once
// A walker that follows a chain of patrol waypoints in order or at random, stops now and then
// with one of four idle animations, and can be made to walk only while the player is near. It
// never hurts anyone.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/world3d/nav_agent.h"

namespace hs {

class AI_Patrool : public Component {
    HS_COMPONENT(AI_Patrool, Component)
  public:
    static constexpr float kWaypointReach = 3.0f;

    bool customWaypoint = false;
    Handle<NavMeshAgent> nav;
    std::vector<Handle<Object>> waypoints;
    int32_t waypoint_index = 0;
    Handle<Animator> anim;
    bool random = false;
    bool idle = false;
    bool isPlayertarget = false;
    float distance_player = 0.0f;
    Handle<Object> player;

    static void describe(ClassBuilder<AI_Patrool>& c);
    void start() override;
    void update() override;
    Routine randomidle();

  private:
    Object* current() const;
};

}  // namespace hs
