#pragma once
// A volume that pauses or resumes the story clock when the player walks in: one trigger stops
// it, another lets it run on from where it stood.
#include "platform/core/world.h"

namespace hs {

class stopTimerTrigger : public Component {
    HS_COMPONENT(stopTimerTrigger, Component)
  public:
    bool stop = false;

    static void describe(ClassBuilder<stopTimerTrigger>& c);
    void onTriggerEnter(Collider& other) override;
    /// Sets the clock's stop flag to this trigger's, as entering does.
    void timeVoid();
};

}  // namespace hs
