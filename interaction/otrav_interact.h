#pragma once
// The poison spot: poison from the bag is put out once; the spot then shows what the level set
// up for it and can no longer be selected.
#include "interaction/interactive.h"

namespace hs {

class OtravInteract : public Interactive {
    HS_COMPONENT(OtravInteract, Interactive)
  public:
    static constexpr int kPoison = 9;
    static constexpr float kHintSeconds = 3.0f;

    Handle<Object> pods;
    Handle<Object> trigOtrav;
    Handle<hs::Animator> anim_Otrava;

    static void describe(ClassBuilder<OtravInteract>& c);
    void Interact() override;
};

}  // namespace hs
