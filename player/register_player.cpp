/*
 * Passes the component classes of the player's controls to registerClass, one call per class.
 * Nothing here finds classes by itself, so a new component handled by this function needs both its
 * include and its own call.
 */
#include "player/register_player.h"

#include "player/camera_controller.h"
#include "player/camera_controller_panel.h"
#include "player/control_inputs.h"
#include "player/first_person_controller.h"
#include "player/mobile_disable_auto_switch_controls.h"
#include "player/player_input.h"
#include "player/rotate_running.h"
#include "player/stamina.h"
#include "player/touch_field.h"
#include "player/ui_canvas_controller_input.h"
#include "player/ui_virtual_button.h"
#include "player/ui_virtual_joystick.h"
#include "player/ui_virtual_joystick_look.h"

namespace hs {

void registerPlayerClasses() {
    registerClass<ControlInputs>();
    registerClass<PlayerInput>();
    registerClass<FirstPersonController>();
    registerClass<UICanvasControllerInput>();
    registerClass<TouchField>();
    // The plain stick comes before UIVirtualJoystickLook, which derives from it; keep a base ahead
    // of its subclass.
    registerClass<UIVirtualJoystick>();
    registerClass<UIVirtualJoystickLook>();
    registerClass<UIVirtualButton>();
    registerClass<Stamina>();
    registerClass<rotateRunning>();
    registerClass<CameraController>();
    registerClass<CameraControllerPanel>();
    registerClass<MobileDisableAutoSwitchControls>();
}

}  // namespace hs
