#pragma once
// The aiming look stick: a stick like the move stick whose value goes to the look input, and
// which raises the view-drag panel's `pressedStick` while it is held, so that the controller
// turns the view by the stick's value every frame.
#include "player/touch_field.h"
#include "player/ui_virtual_joystick.h"

namespace hs {

class UIVirtualJoystickLook : public UIVirtualJoystick {
    HS_COMPONENT(UIVirtualJoystickLook, UIVirtualJoystick)
  public:
    Handle<TouchField> touch;

    static void describe(ClassBuilder<UIVirtualJoystickLook>& c);

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace hs
