// How many times faster than real time the real story runs headless on the engine's fixed 1/60 s
// frame: with a scripted walker (a finger holding the move stick forward while another drags the
// look panel, so the player walks wide circles round the yard) and with the player standing idle.
// Reports the frame's cost, the multiple of real time (from the thread's processor time, so that
// other work on a shared machine does not count), allocations per frame (all frames, and the
// steady ones: every frame but those in which the world made an object anew, and the frame
// after, in which it starts) and the objects made anew while measured.
#include <benchmark/benchmark.h>

#include <time.h>

#include "app/headless/story_bot.h"
#include "bench/alloc_counter.h"
#include "bench/story_walk.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace hs {
namespace {

void BM_RealStoryHeadless(benchmark::State& state) {
    const bool walking = state.range(0) == 1;
    bench::BenchScene scene(state, "story");
    if (!scene.ok()) return;
    World& w = scene.world();
    w.runFrames(2);
    Vec2 finger(640.0f, 500.0f);
    if (walking) {
        const Rect stick =
            w.findByPath("/Canvas/Hud/Controls/MoveStick")->getComponent<UIRect>()->screenRect();
        w.input().queueTouch(0, TouchPhase::Began, stick.center() + Vec2(0.0f, stick.size().y * 0.4f));
        w.input().queueTouch(1, TouchPhase::Began, finger);
    }
    auto frame = [&] {
        if (walking) {
            finger.x += 2.0f;  // a steady turn
            if (finger.x > 1200.0f) {
                // Lift the finger and put it down again on the left: the turn goes on.
                w.input().queueTouch(1, TouchPhase::Ended, finger);
                finger.x = 100.0f;
                w.input().queueTouch(1, TouchPhase::Began, finger);
            } else {
                w.input().queueTouch(1, TouchPhase::Moved, finger);
            }
        }
        w.frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 600; ++i) frame();  // warm up
    size_t frames = 0;
    auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    // Steady frames: those in which the world made no object anew, nor in the frame before (a
    // new copy starts in the frame after it is made). The story's staged events make a few.
    const uint64_t madeBefore = w.objectsMade();
    size_t steadyFrames = 0;
    uint64_t allocs = 0, steadyAllocs = 0;  // in the frames themselves, not the benchmark's own
    bool madeLastFrame = false;
    const double t0 = cpuSeconds();
    for (auto _ : state) {
        const uint64_t made = w.objectsMade();
        const uint64_t a = bench::allocationCount();
        frame();
        const uint64_t got = bench::allocationCount() - a;
        allocs += got;
        const bool madeNow = w.objectsMade() != made;
        if (!madeNow && !madeLastFrame) {
            steadyAllocs += got;
            ++steadyFrames;
        }
        madeLastFrame = madeNow;
        ++frames;
    }
    const double s = cpuSeconds() - t0;
    const double n = static_cast<double>(frames);
    state.counters["x_real_time"] = n / 60.0 / s;
    state.counters["allocs/frame"] = static_cast<double>(allocs) / n;
    state.counters["steady allocs/frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["new_objects"] = static_cast<double>(w.objectsMade() - madeBefore);
}
// Arg 1: the scripted walker; 0: the player stands idle.
BENCHMARK(BM_RealStoryHeadless)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The autoplay player playing the story as the soak does, on and on through its deaths and ends
// (each a new load of the scene): half an hour of play measured after five minutes, frame by
// frame, the player's own thinking between frames left out. Steady frames as above; a frame that
// loads the scene again makes its objects anew, so it and the frame after are not steady.
void BM_StoryAutoplay(benchmark::State& state) {
    bench::BenchScene scene(state, "story");
    if (!scene.ok()) return;
    constexpr double kWarmUp = 300.0, kMeasured = 1800.0;
    constexpr float kDt = 1.0f / 60.0f;
    size_t frames = 0, steadyFrames = 0, counted = 0;
    uint64_t allocs = 0, steadyAllocs = 0, made = 0;
    double cpu = 0.0;
    bool madeLastFrame = false;
    auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    auto runner = [&](World& w, float dt) {
        const uint64_t m = w.objectsMade();
        const uint64_t a = bench::allocationCount();
        const double t = cpuSeconds();
        w.frame(dt);
        const double spent = cpuSeconds() - t;
        const uint64_t got = bench::allocationCount() - a;
        const bool madeNow = w.objectsMade() != m;
        if (static_cast<double>(frames++) * kDt >= kWarmUp) {
            ++counted;
            cpu += spent;
            allocs += got;
            made += w.objectsMade() - m;
            if (!madeNow && !madeLastFrame) {
                steadyAllocs += got;
                ++steadyFrames;
            }
        }
        madeLastFrame = madeNow;
    };
    StoryBot bot(scene.world(), kDt, runner);
    StoryBotReport report;
    for (auto _ : state) report = bot.play(kWarmUp + kMeasured, true);
    const double n = counted ? static_cast<double>(counted) : 1.0;
    state.counters["x_real_time"] = cpu > 0.0 ? n / 60.0 / cpu : 0.0;
    state.counters["us/frame"] = cpu / n * 1e6;
    state.counters["allocs/frame"] = static_cast<double>(allocs) / n;
    state.counters["steady allocs/frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["new_objects"] = static_cast<double>(made);
    state.counters["quests"] = report.questsFinished;
    state.counters["lives"] = report.deaths + report.ends;
}
BENCHMARK(BM_StoryAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
