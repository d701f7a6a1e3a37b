#pragma once
// The throw: one item of the kind in the hand leaves the inventory and its projectile is launched
// from the throw point along the point's forward direction.
#include "platform/core/world.h"

namespace hs {

class RockDrop : public Component {
    HS_COMPONENT(RockDrop, Component)
  public:
    Handle<Object> bullet;  // the projectile template; the inventory sets it per kind
    Handle<Object> point;
    float SpeedAim = 0.0f;
    static inline Handle<RockDrop> inctance;

    static void describe(ClassBuilder<RockDrop>& c);
    void awake() override { inctance = this; }

    /// Throws one of the kind in the hand; nothing with an empty hand or none of the kind left.
    void drop();
};

}  // namespace hs
