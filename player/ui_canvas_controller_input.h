#pragma once
// The relay between the on-screen controls and the player's input state: the sticks and buttons
// are bound to these operations in the scene.
#include <string_view>

#include "platform/core/world.h"
#include "player/control_inputs.h"

namespace hs {

class UICanvasControllerInput : public Component {
    HS_COMPONENT(UICanvasControllerInput, Component)
  public:
    Handle<ControlInputs> controlInputs;
    static inline Handle<UICanvasControllerInput> instance;

    static void describe(ClassBuilder<UICanvasControllerInput>& c);
    void awake() override { instance = this; }

    void VirtualMoveInput(Vec2 v);
    void VirtualLookInput(Vec2 v);
    void VirtualJumpInput(bool v);
    /// Grants or ends the sprint on the stamina bar without its checks.
    void VirtualSprintInput(bool v);
    /// Only holds the sprint input: a sprint button that also carries the stamina bar's press and
    /// release handlers leaves it to them whether the sprint starts.
    void VirtualSprintHold(bool v);

  private:
};

}  // namespace hs
