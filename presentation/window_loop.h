#pragma once
// Windowed play one turn at a time: while the app is in the background (or the window has lost
// the focus) a turn only waits for events and no game time passes; otherwise it moves input into
// the world, runs one frame of it, plays its sound and draws it.
#include "platform/core/status.h"
#include "platform/core/world.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "presentation/frontend.h"

namespace hs {

struct WindowLoopConfig {
    const InputScript* script = nullptr;  // timed input events, by the loop's clock
    InputRecorder* recorder = nullptr;    // gets every frame's screen size and time
    float fixedFrameTime = 0.0f;          // seconds a frame steps; 0: the wall clock's time
};

class WindowLoop {
  public:
    WindowLoop(Frontend& front, World& world, const WindowLoopConfig& config);

    enum class Turn {
        Waited,  // paused: waited for events, no frame
        Drew,    // one frame run and drawn (present() is the caller's)
        Failed,  // a bad input script or a scene that failed to load: see failure()
    };
    /// One turn; a paused one waits up to `waitMs` for an event.
    Turn turn(int waitMs = 100);
    const Status& failure() const { return failure_; }
    /// Seconds of game frames run so far (the input script's clock).
    double clock() const { return clock_; }
    long frames() const { return frames_; }
    /// Whether a scripted event at or before `t` is still to be applied.
    bool eventsDueBy(double t) const {
        return config_.script && nextEvent_ < config_.script->events.size() && config_.script->events[nextEvent_].t <= t;
    }

  private:
    Frontend& front_;
    World& world_;
    WindowLoopConfig config_;
    uint64_t last_ = 0;  // performance counter at the last frame, or at the last wait
    size_t nextEvent_ = 0;
    double clock_ = 0.0;
    long frames_ = 0;
    Status failure_;
};

}  // namespace hs
