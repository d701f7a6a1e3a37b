#pragma once
// The survival throw: one carried pie leaves the hand and flies from the throw point.
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace hs {

class PirogDrop : public Component {
    HS_COMPONENT(PirogDrop, Component)
  public:
    Handle<Animator> anim;
    Handle<Object> bullet;
    Handle<Object> point;
    float SpeedAim = 0.0f;
    static inline Handle<PirogDrop> inctance;

    static void describe(ClassBuilder<PirogDrop>& c);
    void awake() override { inctance = this; }

    /// Throws a carried pie; nothing when none is carried.
    void drop();
};

}  // namespace hs
