#include "player/control_inputs.h"

#include "player/stamina.h"
#include "player/vector_ops.h"

namespace hs {

void ControlInputs::describe(ClassBuilder<ControlInputs>& c) {
    c.field("move", &ControlInputs::move)
        .field("look", &ControlInputs::look)
        .field("jump", &ControlInputs::jump)
        .field("sprint", &ControlInputs::sprint)
        .field("analogMovement", &ControlInputs::analogMovement)
        .field("cursorLocked", &ControlInputs::cursorLocked)
        .field("cursorInputForLook", &ControlInputs::cursorInputForLook)
        .op("MoveInput", &ControlInputs::moveText)
        .op("LookInput", &ControlInputs::lookText)
        .op("JumpInput", &ControlInputs::JumpInput)
        .op("SprintInput", &ControlInputs::SprintInput);
}

void ControlInputs::SprintInput(bool v) {
    sprint = v;
    if (Stamina* s = Stamina::instance.get()) s->isrunning = v;
}

void ControlInputs::moveText(std::string_view xy) {
    if (Vec2 v; parseVec2(xy, v)) MoveInput(v);
}

void ControlInputs::lookText(std::string_view xy) {
    if (Vec2 v; parseVec2(xy, v)) LookInput(v);
}

}  // namespace hs
