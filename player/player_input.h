#pragma once
// The device input of the player: keyboard actions delivered to the ControlInputs on the same
// object, as an input-action component would. WASD or the arrows move, Space jumps, Left Shift
// sprints; each action is sent when its keys change, so a move cleared by game code stays
// cleared until the next press or release. Touches belong to the on-screen controls.
#include <string>

#include "platform/core/world.h"
#include "player/control_inputs.h"

namespace hs {

class PlayerInput : public Component {
    HS_COMPONENT(PlayerInput, Component)
  public:
    static constexpr const char* kKeyboardMouse = "KeyboardMouse";
    static constexpr const char* kTouch = "Touch";

    /// Keeps the current control scheme whatever device is used.
    bool neverAutoSwitchControlSchemes = false;
    /// The keyboard's actions are delivered only in the KeyboardMouse scheme.
    std::string currentControlScheme = kKeyboardMouse;

    static void describe(ClassBuilder<PlayerInput>& c);
    void start() override;
    void update() override;

  private:
    void switchScheme(const Input& in);
    Handle<ControlInputs> controls_;
};

}  // namespace hs
