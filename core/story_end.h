#pragma once
// The end of the story run at the gate: play stops (the controls and the HUD go, the player's
// input is let go and no longer read, the household calms down so the bar stands and nobody
// comes for the player) and the result panel opens with its buttons. The finishing time is shown
// with two digits, like the best time beside it. It sits on the end volume after the trigger
// that finishes the clock, so the clock's result is written before it.
#include <vector>

#include "platform/core/world.h"
#include "player/control_inputs.h"
#include "player/player_input.h"

namespace hs {

class StoryEnd : public Component {
    HS_COMPONENT(StoryEnd, Component)
  public:
    std::vector<Handle<Object>> hide;  // the HUD with the on-screen controls
    std::vector<Handle<Object>> show;  // the result panel's backing and its buttons
    Handle<PlayerInput> input;
    Handle<ControlInputs> controls;
    bool ended = false;

    static void describe(ClassBuilder<StoryEnd>& c);
    void onTriggerEnter(Collider& other) override;
    /// Stops play and opens the result panel, as the player entering does.
    void endPlay();
};

}  // namespace hs
