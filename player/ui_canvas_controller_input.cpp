/*
 * Forwards on-screen values to the bound ControlInputs and drops them while none is bound. Nothing
 * is stored or altered on the way, so a value dropped here is not sent again later. The operations
 * are published by name in describe, and a binding that uses a name depends on it staying the
 * same.
 */
#include "player/ui_canvas_controller_input.h"

namespace hs {

void UICanvasControllerInput::describe(ClassBuilder<UICanvasControllerInput>& c) {
    using U = UICanvasControllerInput;
    c.field("controlInputs", &U::controlInputs)
        .op("VirtualMoveInput", &U::VirtualMoveInput)
        .op("VirtualLookInput", &U::VirtualLookInput)
        .op("VirtualJumpInput", &U::VirtualJumpInput)
        .op("VirtualSprintInput", &U::VirtualSprintInput)
        .op("VirtualSprintHold", &U::VirtualSprintHold);
}

void UICanvasControllerInput::VirtualMoveInput(Vec2 v) {
    if (controlInputs) controlInputs->MoveInput(v);
}

void UICanvasControllerInput::VirtualLookInput(Vec2 v) {
    if (controlInputs) controlInputs->LookInput(v);
}

void UICanvasControllerInput::VirtualJumpInput(bool v) {
    if (controlInputs) controlInputs->JumpInput(v);
}

void UICanvasControllerInput::VirtualSprintInput(bool v) {
    if (controlInputs) controlInputs->SprintInput(v);
}

void UICanvasControllerInput::VirtualSprintHold(bool v) {
    // Sets the field directly instead of calling SprintInput, which would start the sprint past
    // the stamina checks.
    if (controlInputs) controlInputs->sprint = v;
}

}  // namespace hs
