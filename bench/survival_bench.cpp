// The pie-survival frame five minutes into a run, when the snowmen's limit has grown to the
// scene's start value plus thirty: every place taken, the player walking with a finger on the move
// stick and a pie thrown twice a second, so a lifetime's worth of pies is always in flight. The
// player is never caught here. Reports the snowmen about, the pies in flight, allocations per
// frame (all frames, and the steady ones: those in which no pie is thrown and no object is
// copied from a template, which allocates its new object) and the frame's cost per snowman.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/story_walk.h"
#include "characters/ai.h"
#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"
#include "platform/ui/ui_rect.h"
#include "survival/death_surv_manager.h"
#include "survival/hp_snowman.h"
#include "survival/pirog_drop.h"
#include "survival/swan_survival.h"

namespace hs {
namespace {

void keepPlayerSafe(World& w, std::vector<HP_SNOWMAN*>& snowmen) {
    w.findObjectsOfType(snowmen);
    for (HP_SNOWMAN* s : snowmen)
        if (AI* ai = s->object().getComponent<AI>()) ai->notDeath = true;
}

void BM_PieSurvivalFrameAfterFiveMinutes(benchmark::State& state) {
    bench::BenchScene scene(state, "survival_pie");
    if (!scene.ok()) return;
    World& w = scene.world();
    w.runFrames(2);
    deathSurvManager::instance->pirogCount = 1 << 30;  // pies enough for the whole run
    std::vector<HP_SNOWMAN*> snowmen;
    snowmen.reserve(256);
    const Rect stick = w.findByPath("/Canvas/Hud/Controls/MoveStick")->getComponent<UIRect>()->screenRect();
    w.input().queueTouch(0, TouchPhase::Began, stick.center() + Vec2(0.0f, stick.size().y * 0.4f));
    PirogDrop& drop = *PirogDrop::inctance;
    uint64_t frame = 0;
    auto step = [&] {
        if (frame % 30 == 0) drop.drop();
        if (frame % 60 == 0) keepPlayerSafe(w, snowmen);
        w.frame(1.0f / 60.0f);
        ++frame;
    };
    // Five minutes of play, then the spawn pass that fills the last place.
    while (w.time() < 5.0 * 60.0 + 5.5) step();
    keepPlayerSafe(w, snowmen);
    const size_t about = snowmen.size();
    int inFlight = 0;
    for (const Object* o : w.roots())
        if (o->name() == "pie(Clone)") ++inFlight;

    const uint64_t before = bench::allocationCount();
    size_t frames = 0, steadyFrames = 0;
    uint64_t steadyAllocs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bool throws = frame % 30 == 0;
        const size_t objects = w.objectCount();
        const uint64_t a = bench::allocationCount();
        step();
        // Destroyed objects leave the count at the frame's end, so a copy shows as a rise.
        if (!throws && w.objectCount() <= objects) {
            steadyAllocs += bench::allocationCount() - a;
            ++steadyFrames;
        }
        ++frames;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    state.counters["snowmen"] = static_cast<double>(about);
    state.counters["limit"] = swanSurvival::instance->maxCount;
    state.counters["pies_in_flight"] = inFlight;
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["allocs/steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["us/snowman"] = about ? ns / static_cast<double>(frames) / 1000.0 / static_cast<double>(about) : 0.0;
    setCurrentPrefs(nullptr);
}
BENCHMARK(BM_PieSurvivalFrameAfterFiveMinutes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
