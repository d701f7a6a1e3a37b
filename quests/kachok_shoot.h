#pragma once
// Two smaller launchers: the stick swing, one of two swings at a time with half a second between
// swings, and the rocket launcher, which fires one rocket each time the scene sets `shoot`.
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace hs {

class KachokShoot : public Component {
    HS_COMPONENT(KachokShoot, Component)
  public:
    Handle<Animator> animPalka;
    int32_t rand = 0;
    bool can = true;

    static void describe(ClassBuilder<KachokShoot>& c);
    void shoot();
    Routine cooldown();
};

class rocketPusk : public Component {
    HS_COMPONENT(rocketPusk, Component)
  public:
    Handle<Object> rocket;  // template
    Handle<Object> point;
    float speed = 0.0f;
    bool shoot = false;

    static void describe(ClassBuilder<rocketPusk>& c);
    void update() override;
};

}  // namespace hs
