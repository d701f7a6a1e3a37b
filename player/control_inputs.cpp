/*
 * Registers the input state and its setters by name, and passes the sprint flag on to the stamina
 * bar.
 */
#include "player/control_inputs.h"

#include "player/stamina.h"

namespace hs {

void ControlInputs::describe(ClassBuilder<ControlInputs>& c) {
    c.field("move", &ControlInputs::move)
        .field("look", &ControlInputs::look)
        .field("jump", &ControlInputs::jump)
        .field("sprint", &ControlInputs::sprint)
        .field("analogMovement", &ControlInputs::analogMovement)
        .field("cursorLocked", &ControlInputs::cursorLocked)
        .field("cursorInputForLook", &ControlInputs::cursorInputForLook)
        .op("MoveInput", &ControlInputs::MoveInput)
        .op("LookInput", &ControlInputs::LookInput)
        .op("JumpInput", &ControlInputs::JumpInput)
        .op("SprintInput", &ControlInputs::SprintInput);
}

void ControlInputs::SprintInput(bool v) {
    sprint = v;
    // FirstPersonController::Move sprints only while isrunning and sprint are both set, so the two
    // are written together; without a Stamina instance just sprint changes.
    if (Stamina* s = Stamina::instance.get()) s->isrunning = v;
}

}  // namespace hs
