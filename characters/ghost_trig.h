#pragma once
// The ghost's body: thrown things make it spin, a cucumber makes it drop droppings, and touching
// the player frightens them into Gena's death scene. In pie survival it hunts with the snowmen: it
// takes the mode's fright image and death panel, and a thrown pie brings it down as a kill.
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"

namespace hs {

class GhostTrig : public Component {
    HS_COMPONENT(GhostTrig, Component)
  public:
    static constexpr float kFright = 1.0f;
    static constexpr float kPanelAfter = 2.0f;
    static constexpr float kFadeInSurvival = 1.5f;

    Handle<Object> kakaPoint;
    Handle<Object> kakaxa;
    Handle<Animator> anim;
    Handle<Object> player;
    Handle<Object> screamer;
    Handle<Object> deathUI;
    bool surv = false;

    static void describe(ClassBuilder<GhostTrig>& c);
    void start() override;
    void onTriggerEnter(Collider& other) override;
    Routine deathTimer();
    Routine deathGena();
};

}  // namespace hs
