#pragma once
// Droppings on the ground (tagged "kaka"): a chaser that steps in them slips, they squelch and are
// gone two seconds later.
#include "platform/core/world.h"

namespace hs {

class kakashkaTrigger : public Component {
    HS_COMPONENT(kakashkaTrigger, Component)
  public:
    static constexpr float kLifeAfterStep = 2.0f;

    static void describe(ClassBuilder<kakashkaTrigger>& c);

    /// Stepped in: the sound plays and the object goes two seconds later.
    void Nastup();
    Routine destroyObj();
};

}  // namespace hs
