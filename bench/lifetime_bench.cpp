// Object lifetimes: loading and clearing big scenes, one spawn and one destroy a frame among many
// objects, and the per-frame loop over many objects. Every cost here should grow linearly with the
// objects involved, so the figures are per object (or per frame) and should not move with size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace hs {
namespace {

class Counter : public Component {
    HS_COMPONENT(Counter, Component)
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

class Still : public Component {
    HS_COMPONENT(Still, Component)
public:
    int value = 0;
};

// n objects as a scene file: roots with a per-frame component, every tenth tagged and holding a
// child, as a big level would.
std::string sceneOf(int n) {
    std::string s = R"({"name": "big", "objects": [)";
    s.reserve(static_cast<size_t>(n) * 110);
    int made = 0;
    for (int i = 0; made < n; ++i) {
        if (i) s += ",";
        s += R"({"name": "o)" + std::to_string(i) + R"(", "position": [1, 2, 3], "components": [{"class": "Spinner"}])";
        ++made;
        if (i % 10 == 0 && made < n) {
            s += R"(, "tag": "t", "children": [{"name": "c", "components": [{"class": "Spinner"}]}])";
            ++made;
        }
        s += "}";
    }
    return s + "]}";
}

// Loading as the game does: the file is checked in a scratch world (built and torn down), then
// built for real.
void BM_LoadScene(benchmark::State& state) {
    registerAllClasses();
    const int n = static_cast<int>(state.range(0));
    const std::string text = sceneOf(n);
    for (auto _ : state) {
        World w;
        Status s = checkSceneText(text, "big.json");
        if (s) s = loadSceneText(w, text, "big.json");
        if (!s) state.SkipWithError(s.message().c_str());
        state.PauseTiming();
        w.clearScene(true);
        state.ResumeTiming();
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadScene)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UnloadScene(benchmark::State& state) {
    registerAllClasses();
    const int n = static_cast<int>(state.range(0));
    const std::string text = sceneOf(n);
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        if (Status s = loadSceneText(w, text, "big.json"); !s) state.SkipWithError(s.message().c_str());
        w.runFrames(1);
        state.ResumeTiming();
        w.clearScene(true);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadScene)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A million objects built in code (a component each, a tenth tagged), cleared in one go.
void BM_ClearScene1MillionObjects(benchmark::State& state) {
    constexpr int kObjects = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        World w;
        for (int i = 0; i < kObjects; ++i) {
            Object* o = w.createObject("o");
            o->addComponent<Still>();
            if (i % 10 == 0) o->setTag("t");
        }
        w.runFrames(1);
        state.ResumeTiming();
        w.clearScene(true);
    }
}
BENCHMARK(BM_ClearScene1MillionObjects)->Iterations(2)->Unit(benchmark::kMillisecond);

// One object spawned and one of the oldest destroyed every frame among n idle objects: the frame
// should cost the same at 10,000 and 100,000.
void BM_SpawnAndDestroyOneAFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w;
    Object* parent = w.createObject("spawned");
    std::vector<Object*> alive;
    alive.reserve(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        Object* o = w.createObject("o", i % 2 ? parent : nullptr);
        o->addComponent<Still>();
        o->setTag("t");
        alive.push_back(o);
    }
    w.runFrames(2);
    size_t oldest = 0;
    for (auto _ : state) {
        Object* o = w.createObject("o", (oldest % 2) ? parent : nullptr);
        o->addComponent<Still>();
        o->setTag("t");
        alive.push_back(o);
        w.destroy(alive[oldest++]);
        w.frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SpawnAndDestroyOneAFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// n objects with a per-frame component, a tenth of them hidden and a tenth disabled.
void BM_FrameOfObjectsWithAnUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w;
    for (int i = 0; i < n; ++i) {
        Object* o = w.createObject("o");
        Counter* c = o->addComponent<Counter>();
        if (i % 10 == 3) o->setActive(false);
        if (i % 10 == 7) c->setEnabled(false);
    }
    w.runFrames(2);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) w.frame(1.0f / 60.0f);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfObjectsWithAnUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
