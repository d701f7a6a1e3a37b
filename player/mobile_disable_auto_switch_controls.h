#pragma once
// Keeps the device input on its control scheme, so that the on-screen controls stay in charge
// on phones.
#include "platform/core/world.h"
#include "player/player_input.h"

namespace hs {

class MobileDisableAutoSwitchControls : public Component {
    HS_COMPONENT(MobileDisableAutoSwitchControls, Component)
  public:
    Handle<PlayerInput> playerInput;

    static void describe(ClassBuilder<MobileDisableAutoSwitchControls>& c);
    void start() override;
};

}  // namespace hs
