#pragma once
// The on-screen move stick: the pointer's place in the stick's area, as a share of the area's
// size times 2.5, is sent through the output event on every press and drag, and (0, 0) on
// release. The knob follows within the rim; the value sent goes past it.
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

namespace hs {

class UIVirtualJoystick : public Component {
    HS_COMPONENT(UIVirtualJoystick, Component)
  public:
    Handle<UIRect> containerRect;
    Handle<UIRect> handleRect;
    float joystickRange = 50.0f;
    float magnitudeMultiplier = 1.0f;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    std::vector<Binding> joystickOutputEvent;  // takes the value as a 2D vector

    static void describe(ClassBuilder<UIVirtualJoystick>& c);
    void start() override;

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override { onDrag(e); }
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  protected:
    void release();
    void placeHandle(Vec2 p);
};

}  // namespace hs
