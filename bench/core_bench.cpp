// The engine's frame: per-frame components and waiting routines, and loading a scene.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace hs {
namespace {

class Ticker : public Component {
    HS_COMPONENT(Ticker, Component)
public:
    float phase = 0.0f;
    void update() override { phase += world().deltaTime(); }
};

class Sleeper : public Component {
    HS_COMPONENT(Sleeper, Component)
public:
    float period = 1.0f;
    void start() override { startRoutine(sleep()); }
    Routine sleep() {
        co_await waitSeconds(period);
        startRoutine(sleep());
    }
};

// 1,000 active objects with a per-frame component, 10,000 routines each waiting 1..10 s and
// starting a new run of itself: the cost and the heap allocations of one frame.
void BM_Frame1000ObjectsAnd10000Routines(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) {
        Object* o = w.createObject(std::string("o").append(std::to_string(i)));
        o->addComponent<Ticker>();
        for (int k = 0; k < 10; ++k) o->addComponent<Sleeper>()->period = 1.0f + static_cast<float>((i * 10 + k) % 900) / 100.0f;
    }
    w.runSeconds(20.0f);  // warm up: every routine has restarted at least once
    const size_t before = bench::allocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        w.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["routines"] = static_cast<double>(w.routines().liveCount());
}
BENCHMARK(BM_Frame1000ObjectsAnd10000Routines)->Unit(benchmark::kMicrosecond);

// 10,000 routines that wait far beyond the run: what idle routines add to a frame.
void BM_Frame10000IdleRoutines(benchmark::State& state) {
    World w;
    Object* o = w.createObject("idle");
    for (int k = 0; k < 10000; ++k) o->addComponent<Sleeper>()->period = 1e6f;
    w.runFrames(2);
    for (auto _ : state) w.frame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame10000IdleRoutines)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    World w;
    w.runFrames(2);
    for (auto _ : state) w.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

std::string sceneOf1000Objects() {
    std::string s = R"({"name": "big", "objects": [)";
    for (int i = 0; i < 1000; ++i) {
        if (i) s += ",";
        s += R"({"name": "o)" + std::to_string(i) + R"(", "tag": "t", "position": [1, 2, 3], "components": [)"
             R"({"class": "Spinner", "degreesPerSecond": 10}, {"class": "Blinker", "target": "/o0", "period": 2}],)"
             R"("children": [{"name": "c", "components": [{"class": "Spinner"}]}]})";
    }
    return s + "]}";
}

void BM_LoadScene1000Objects(benchmark::State& state) {
    registerAllClasses();
    const std::string text = sceneOf1000Objects();
    for (auto _ : state) {
        World w;
        const Status s = loadSceneText(w, text, "big.json");
        if (!s) state.SkipWithError(s.message().c_str());
        benchmark::DoNotOptimize(w.objectCount());
        state.PauseTiming();
        w.clearScene(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
