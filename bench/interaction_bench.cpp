// The look ray's selection step in a scene of 500 interactive objects while the player looks at
// a wall: the frame in which the scene-wide search runs, which is every frame with no selection.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "game/register_game.h"
#include "interaction/interaction_ray.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace hs {
namespace {

std::string sceneWith(int pickUps) {
    std::string s = R"({"name": "bench", "objects": [
        {"name": "Eye", "position": [0, 1.5, 0], "components": [
            {"class": "InteractionRay", "interactionButton": "/Use"}]},
        {"name": "Use", "active": false},
        {"name": "Wall", "position": [0, 1.5, 1.5], "components": [{"class": "BoxCollider", "size": [4, 3, 0.2]}]})";
    for (int i = 0; i < pickUps; ++i) {
        const float x = static_cast<float>(i % 25) * 2.0f - 25.0f;
        const float z = static_cast<float>(i / 25) * 2.0f + 4.0f;
        s += R"(,
        {"name": "P)" +
             std::to_string(i) + R"(", "tag": "Interactive", "position": [)" + std::to_string(x) +
             ", 0.25, " + std::to_string(z) + R"(], "components": [
            {"class": "BoxCollider", "size": [0.5, 0.5, 0.5]},
            {"class": "MeshRenderer", "size": [0.5, 0.5, 0.5]},
            {"class": "TakePredmet", "invIndex": 0, "value": 1}, {"class": "Outline"}]})";
    }
    return s + "]}";
}

void BM_SelectionStepWith500InteractiveObjects(benchmark::State& state) {
    registerAllClasses();
    World w;
    const Status s = loadSceneText(w, sceneWith(500), "bench.json");
    if (!s) {
        state.SkipWithError(s.message().c_str());
        return;
    }
    InteractionRay* ray = w.findByPath("/Eye")->getComponent<InteractionRay>();
    w.runFrames(10);  // warm up: the search list has grown to the scene's size
    const uint64_t before = bench::allocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        w.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["found"] = static_cast<double>(ray->interactiveObj.size());
}
BENCHMARK(BM_SelectionStepWith500InteractiveObjects)->Unit(benchmark::kMicrosecond);

// The step alone, without the rest of the frame.
void BM_SelectionStepAlone(benchmark::State& state) {
    registerAllClasses();
    World w;
    if (!loadSceneText(w, sceneWith(500), "bench.json")) {
        state.SkipWithError("scene refused");
        return;
    }
    InteractionRay* ray = w.findByPath("/Eye")->getComponent<InteractionRay>();
    w.runFrames(2);
    const uint64_t before = bench::allocationCount();
    size_t steps = 0;
    for (auto _ : state) {
        ray->update();
        ++steps;
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_SelectionStepAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
