#pragma once
// The input state of the player, written by every input source and read by the controller.
#include "platform/core/world.h"

namespace hs {

class ControlInputs : public Component {
    HS_COMPONENT(ControlInputs, Component)
  public:
    Vec2 move{0.0f};  // x right, y forward
    Vec2 look{0.0f};
    bool jump = false;
    bool sprint = false;

    static void describe(ClassBuilder<ControlInputs>& c);
    void MoveInput(Vec2 v) { move = v; }
};

}  // namespace hs
