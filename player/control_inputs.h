#pragma once
// The player's input state: every input source (the on-screen controls, the keyboard) writes it
// and the first-person controller reads it.
#include <string_view>

#include "platform/core/world.h"

namespace hs {

class ControlInputs : public Component {
    HS_COMPONENT(ControlInputs, Component)
  public:
    Vec2 move{0.0f};  // x right, y forward; its length counts only with analogMovement
    Vec2 look{0.0f};
    bool jump = false;
    bool sprint = false;
    bool analogMovement = false;
    bool cursorLocked = true;
    bool cursorInputForLook = true;

    static void describe(ClassBuilder<ControlInputs>& c);

    void MoveInput(Vec2 v) { move = v; }
    void LookInput(Vec2 v) { look = v; }
    void JumpInput(bool v) { jump = v; }
    /// Also grants or ends the sprint on the stamina bar, without its checks.
    void SprintInput(bool v);

    // The device input's action handlers. The keyboard has no look binding: on a desktop the
    // mouse drags the look panel like a finger.
    void OnMove(Vec2 v) { MoveInput(v); }
    void OnLook(Vec2 v) {
        if (cursorInputForLook) LookInput(v);
    }
    void OnJump(bool pressed) { JumpInput(pressed); }
    void OnSprint(bool pressed) { SprintInput(pressed); }

  private:
};

}  // namespace hs
