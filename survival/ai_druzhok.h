#pragma once
// A buddy of buddy survival: it walks from one random waypoint to another and is caught when the
// player touches it, which scores, pays and leaves it lying for three seconds before it is gone.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/world3d/nav_agent.h"

namespace hs {

class AI_Druzhok : public Component {
    HS_COMPONENT(AI_Druzhok, Component)
  public:
    static constexpr float kWaypointReach = 5.0f;
    static constexpr float kLieTime = 3.0f;

    std::vector<Handle<Object>> waypoints;
    int32_t waypoint_index = 0;
    float distCurrWayp = 0.0f;
    int32_t waypoint_last = 0;
    Handle<Object> deathObj;
    bool changeWayp = true;
    Handle<Animator> anim;
    Handle<NavMeshAgent> nav;

    static void describe(ClassBuilder<AI_Druzhok>& c);
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    Routine removal();

  private:
    bool caught_ = false;
};

}  // namespace hs
