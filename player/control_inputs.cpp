#include "player/control_inputs.h"

namespace hs {

void ControlInputs::describe(ClassBuilder<ControlInputs>& c) {
    c.field("move", &ControlInputs::move)
        .field("look", &ControlInputs::look)
        .field("jump", &ControlInputs::jump)
        .field("sprint", &ControlInputs::sprint);
}

}  // namespace hs
