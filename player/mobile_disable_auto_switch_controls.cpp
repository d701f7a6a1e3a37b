/*
 * Sets a flag once at start that PlayerInput::update checks before it considers switching schemes;
 * an unset handle skips this.
 */
#include "player/mobile_disable_auto_switch_controls.h"

namespace hs {

void MobileDisableAutoSwitchControls::describe(ClassBuilder<MobileDisableAutoSwitchControls>& c) {
    c.field("playerInput", &MobileDisableAutoSwitchControls::playerInput);
}

void MobileDisableAutoSwitchControls::start() {
    if (playerInput) playerInput->neverAutoSwitchControlSchemes = true;
}

}  // namespace hs
