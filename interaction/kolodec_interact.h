#pragma once
// The well: with a peeled potato in the hand the kettle is dipped for a second and the water
// sounds; nothing is taken or given.
#include "interaction/interactive.h"

namespace hs {

class KolodecInteract : public Interactive {
    HS_COMPONENT(KolodecInteract, Interactive)
  public:
    static constexpr int kNeeded = 5;
    static constexpr float kWaterSeconds = 1.0f;
    static constexpr float kHintSeconds = 3.0f;

    Handle<Object> chainikAnim;
    Handle<Object> chainikObj;
    Handle<Object> textPods;

    static void describe(ClassBuilder<KolodecInteract>& c);
    void Interact() override;
    Routine water();
};

}  // namespace hs
