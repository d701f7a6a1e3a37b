#pragma once
// The timed-wait quest's hidden timer: after `time` seconds of game time the running quest is won.
#include "platform/core/world.h"

namespace hs {

class timerWin : public Component {
    HS_COMPONENT(timerWin, Component)
  public:
    float time = 0.0f;

    static void describe(ClassBuilder<timerWin>& c);
    void startTimer();
    Routine winTimer();
};

}  // namespace hs
