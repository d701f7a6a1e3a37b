#include "player/ui_canvas_controller_input.h"

#include "player/vector_ops.h"

namespace hs {

void UICanvasControllerInput::describe(ClassBuilder<UICanvasControllerInput>& c) {
    using U = UICanvasControllerInput;
    c.field("controlInputs", &U::controlInputs)
        .op("VirtualMoveInput", &U::moveText)
        .op("VirtualLookInput", &U::lookText)
        .op("VirtualJumpInput", &U::VirtualJumpInput)
        .op("VirtualSprintInput", &U::VirtualSprintInput);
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

void UICanvasControllerInput::moveText(std::string_view xy) {
    if (Vec2 v; parseVec2(xy, v)) VirtualMoveInput(v);
}

void UICanvasControllerInput::lookText(std::string_view xy) {
    if (Vec2 v; parseVec2(xy, v)) VirtualLookInput(v);
}

}  // namespace hs
