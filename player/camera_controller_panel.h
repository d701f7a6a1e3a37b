#pragma once
// The panel of the drag-to-look pair: remembers whether it is pressed and by which finger.
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace hs {

class CameraControllerPanel : public Component {
    HS_COMPONENT(CameraControllerPanel, Component)
  public:
    bool pressed = false;
    int32_t fingerId = 0;

    static void describe(ClassBuilder<CameraControllerPanel>& c);

    bool handlesPointer() const override { return true; }
    /// Taken only when the pointer is over the panel itself, not over an element inside it.
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&) override { pressed = false; }
};

}  // namespace hs
