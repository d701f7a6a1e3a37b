#pragma once
// A creature that always heads for the player, lashes out when it touches them (harmlessly) and
// dies from a bullet, five seconds before it is gone.
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"

namespace hs {

class AI_Simple : public Component {
    HS_COMPONENT(AI_Simple, Component)
  public:
    static constexpr float kBodyLingers = 5.0f;

    Handle<Object> player;
    Handle<Animator> anim;
    Handle<NavMeshAgent> nav;
    bool death = false;
    static inline Handle<AI_Simple> instance;

    static void describe(ClassBuilder<AI_Simple>& c);
    void awake() override { instance = this; }
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    Routine deathTimerMob();
};

}  // namespace hs
