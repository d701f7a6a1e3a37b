#pragma once
// The potato bucket: a press with an unpeeled potato in the bag peels it in a second and a half
// into a potato filling; presses meanwhile count for nothing.
#include "interaction/interactive.h"

namespace hs {

class PotatoInteract : public Interactive {
    HS_COMPONENT(PotatoInteract, Interactive)
  public:
    static constexpr int kUnpeeled = 4;
    static constexpr int kPeeled = 5;
    static constexpr float kPeelSeconds = 1.5f;
    static constexpr float kHintSeconds = 3.0f;

    Handle<hs::Animator> bucketAnim;
    bool iscan = true;
    Handle<Object> textPods;

    static void describe(ClassBuilder<PotatoInteract>& c);
    void Interact() override;
    Routine peeling();
};

}  // namespace hs
