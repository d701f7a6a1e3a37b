#pragma once
// The end of the story: the player walking in finishes the timed game.
#include "platform/core/world.h"

namespace hs {

class stopGameTrigger : public Component {
    HS_COMPONENT(stopGameTrigger, Component)
  public:
    static void describe(ClassBuilder<stopGameTrigger>&) {}
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
