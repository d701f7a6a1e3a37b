#pragma once
// A pie lying in the survival arena: standing next to it drains its progress ring step by step;
// when the ring is empty the pie is carried and leaves the ground. Stepping away refills the ring.
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class AddPirogSurv : public Component {
    HS_COMPONENT(AddPirogSurv, Component)
  public:
    static constexpr float kStepTime = 0.3f;

    float speed = 0.05f;
    Handle<Object> osnova;
    Handle<Object> uiTimer;
    Handle<Image> img_timer;
    bool isTrig = false;

    static void describe(ClassBuilder<AddPirogSurv>& c);
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// One step of collecting every 0.3 seconds while the player stays inside.
    Routine collect();
};

}  // namespace hs
