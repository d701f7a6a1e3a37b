#pragma once
// The player's walking, for now a plain one: the keyboard's WASD writes the move input when a
// key changes, and the body walks at a steady speed along its facing through its character mover.
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"
#include "player/control_inputs.h"

namespace hs {

class FirstPersonController : public Component {
    HS_COMPONENT(FirstPersonController, Component)
  public:
    float MoveSpeed = 4.0f;
    bool movingl = false;
    bool isrun = false;
    Handle<CharacterController> _controller;
    Handle<ControlInputs> _input;
    static inline Handle<FirstPersonController> instance;

    static void describe(ClassBuilder<FirstPersonController>& c);
    void awake() override { instance = this; }
    void start() override;
    void update() override;

    /// Stops the current walking at once; the player walks again with the next move input.
    void ControllerDontMove();
};

}  // namespace hs
