#pragma once
// A quest countdown in minutes and seconds. Its begin time is adjusted by the difficulty at start;
// it ticks once a second on game time and, at exactly 0:00, hands the player to a death scene when
// it is set to. It never stops by itself: it runs on into negative minutes until its object is
// hidden, which is how a finished quest ends it.
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class TimerMiss : public Component {
    HS_COMPONENT(TimerMiss, Component)
  public:
    int32_t sl = 0;
    float minutes = 0.0f;
    float second = 0.0f;
    Handle<Text> minutes_txt;
    Handle<Text> second_txt;
    bool zhura = false;
    bool ded = false;
    static inline Handle<TimerMiss> instance;
    float minutesBegin = 0.0f;
    float secondsBegin = 0.0f;

    static void describe(ClassBuilder<TimerMiss>& c);
    void awake() override { instance = this; }
    void start() override;

    /// Starts the countdown from the begin values. A second call while it runs adds a second
    /// ticking routine, so the time then falls twice as fast.
    void timeStart();
    Routine countdown();

  private:
    void showPlain();
    void showPadded();
};

}  // namespace hs
