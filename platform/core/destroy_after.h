#pragma once
// Removes its object a fixed time after the object appears, so that what a long game keeps
// throwing (pies, shells) does not pile up. The time is scaled seconds from the latest time the
// component was enabled on an active object; hiding the object stops the count.
#include "platform/core/world.h"

namespace hs {

class DestroyAfter : public Component {
    HS_COMPONENT(DestroyAfter, Component)
  public:
    float seconds = 10.0f;

    static void describe(ClassBuilder<DestroyAfter>& c);
    void onEnable() override;

  private:
    Routine lifetime();
    RoutineId run_;
};

}  // namespace hs
