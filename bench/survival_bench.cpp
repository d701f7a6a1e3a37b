// The pie-survival frame five minutes into a run, when the snowmen's limit has grown to the
// scene's start value plus thirty: every place taken, the player walking with a finger on the move
// stick and a pie thrown twice a second, so a lifetime's worth of pies is always in flight. The
// player is never caught here. Reports the snowmen about, the pies in flight, allocations per
// frame (all frames, and the steady ones: every frame but those in which the world had to make a
// new object, and the frame after, in which that object starts; a new object is needed only when
// the limit has opened a place no kept snowman can fill; the
// thrown pies and the snowmen after a fall are kept copies made again) and the frame's cost per
// snowman, and how often Bullet's block pool went to the system in the measured frames (all of
// them; made-anew frames included). Also the buddy-survival frame with its buddies wandering and
// being caught.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/story_walk.h"
#include "characters/ai.h"
#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_allocator.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"
#include "platform/ui/ui_rect.h"
#include "platform/world3d/nav_agent.h"
#include "quests/timer_miss.h"
#include "survival/ai_druzhok.h"
#include "survival/death_surv_manager.h"
#include "survival/hp_snowman.h"
#include "survival/pirog_drop.h"
#include "survival/spawn_druzhok.h"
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
    // Arg 1 holds the limit from here on (each opening is taken back), so the yard's numbers stop
    // rising: after ten minutes more, the world's lists have met the largest crowd they will see
    // (they grow by doubling as the snowmen, the pies and the holes they leave come and go).
    const bool held = state.range(0) == 1;
    const int limit = swanSurvival::instance->maxCount;
    if (held) {
        const double until = w.time() + 600.0;
        while (w.time() < until) {
            step();
            swanSurvival::instance->maxCount = limit;
        }
    }
    keepPlayerSafe(w, snowmen);
    const size_t about = snowmen.size();
    int inFlight = 0;
    for (const Object* o : w.roots())
        if (o->name() == "pie(Clone)") ++inFlight;

    const uint64_t before = bench::allocationCount();
    const uint64_t bulletBefore = bulletBlockPool().stats().systemAllocations;
    const uint64_t madeBefore = w.objectsMade();
    size_t frames = 0, steadyFrames = 0;
    uint64_t steadyAllocs = 0;
    bool madeLastFrame = false;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const uint64_t made = w.objectsMade();
        const uint64_t a = bench::allocationCount();
        step();
        if (held) swanSurvival::instance->maxCount = limit;
        const bool madeNow = w.objectsMade() != made;
        if (!madeNow && !madeLastFrame) {
            steadyAllocs += bench::allocationCount() - a;
            ++steadyFrames;
        }
        madeLastFrame = madeNow;
        ++frames;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    state.counters["snowmen"] = static_cast<double>(about);
    state.counters["limit"] = swanSurvival::instance->maxCount;
    state.counters["pies_in_flight"] = inFlight;
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["new_objects"] = static_cast<double>(w.objectsMade() - madeBefore);
    state.counters["bullet_allocs"] = static_cast<double>(bulletBlockPool().stats().systemAllocations - bulletBefore);
    state.counters["allocs/steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["us/snowman"] = about ? ns / static_cast<double>(frames) / 1000.0 / static_cast<double>(about) : 0.0;
    setCurrentPrefs(nullptr);
}
// A fixed number of frames (40 s of play: four openings of the limit, or none with it held), so
// that runs compare. Arg 0: the limit grows as the game's rule says; 1: it is held.
BENCHMARK(BM_PieSurvivalFrameAfterFiveMinutes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2400);

// Buddy survival a minute in: its buddies wander the yard and the player catches one every two
// seconds (set down where it is), with the countdown kept from running out. Every catch leaves a
// buddy lying for three seconds and brings a kept one back at the next spawn pass.
void BM_BuddySurvivalFrame(benchmark::State& state) {
    bench::BenchScene scene(state, "survival_buddy");
    if (!scene.ok()) return;
    World& w = scene.world();
    w.runFrames(2);
    Object* player = w.findByPath("/Player");
    TimerMiss* clock = w.findByPath("/Canvas/Hud/Clock")->getComponent<TimerMiss>();
    std::vector<AI_Druzhok*> buddies;
    buddies.reserve(64);
    uint64_t frame = 0;
    auto step = [&] {
        if (frame % 120 == 0) {
            w.findObjectsOfType(buddies);
            for (AI_Druzhok* b : buddies)
                if (b->nav && !b->nav->isStopped()) {
                    player->transform().setPosition(b->object().transform().position());
                    break;
                }
        }
        clock->minutes = 1.0f;  // the run never ends here
        w.frame(1.0f / 60.0f);
        ++frame;
    };
    while (w.time() < 60.0) step();
    const int caughtBefore = spawnDruzhok::instance->schet;
    const uint64_t before = bench::allocationCount();
    const uint64_t bulletBefore = bulletBlockPool().stats().systemAllocations;
    size_t frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        ++frames;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    w.findObjectsOfType(buddies);
    state.counters["buddies"] = static_cast<double>(buddies.size());
    state.counters["caught"] = spawnDruzhok::instance->schet - caughtBefore;
    state.counters["bullet_allocs"] = static_cast<double>(bulletBlockPool().stats().systemAllocations - bulletBefore);
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["us/buddy"] =
        buddies.empty() ? 0.0 : ns / static_cast<double>(frames) / 1000.0 / static_cast<double>(buddies.size());
    setCurrentPrefs(nullptr);
}
BENCHMARK(BM_BuddySurvivalFrame)->Unit(benchmark::kMicrosecond)->Iterations(2400);

}  // namespace
}  // namespace hs
