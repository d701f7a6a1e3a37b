/*
 * Wraps the inherited stick with a held flag, raised after the first value is sent and cleared
 * before the closing zero.
 */
#include "player/ui_virtual_joystick_look.h"

namespace hs {

void UIVirtualJoystickLook::describe(ClassBuilder<UIVirtualJoystickLook>& c) {
    c.field("touch", &UIVirtualJoystickLook::touch);
}

void UIVirtualJoystickLook::onPointerDown(const PointerEvent& e) {
    onDrag(e);
    if (touch) touch->pressedStick = true;
}

void UIVirtualJoystickLook::onPointerUp(const PointerEvent&) {
    if (touch) touch->pressedStick = false;
    release();
}

}  // namespace hs
