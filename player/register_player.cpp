#include "player/register_player.h"

#include "player/control_inputs.h"
#include "player/first_person_controller.h"

namespace hs {

void registerPlayerClasses() {
    registerClass<ControlInputs>();
    registerClass<FirstPersonController>();
}

}  // namespace hs
