#pragma once
// A pick-up: acting on it puts its items in the hand inventory and removes it from the world.
#include "interaction/interactive.h"

namespace hs {

class TakePredmet : public Interactive {
    HS_COMPONENT(TakePredmet, Interactive)
  public:
    int32_t invIndex = 0;
    int32_t value = 0;

    static void describe(ClassBuilder<TakePredmet>& c);
    void Interact() override;
};

}  // namespace hs
