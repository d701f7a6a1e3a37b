// Frame time and draw calls of the window's drawing in software rendering (Mesa's llvmpipe
// through SDL's offscreen driver) at 1280 x 720: the example and story scenes with the sun's
// shadows on and off, and a field of 2,000 objects of every primitive model. One iteration is
// one whole frame: input, the world's frame step, sound, the 3D view and the HUD, finished on
// the GPU side. allocs_per_frame counts heap allocations of the steady frame (operator new and
// Dear ImGui's allocator), window_allocs_per_frame those outside the world's own frame step;
// shadow_draw_calls are the part of scene_draw_calls that draw the shadow map.
//
// The yardstick: the story frame, textured, in models and with shadows, should cost at most
// 1.5 times the example scene's frame as it was drawn before textures and shadows (flat
// colours, 7 draws). That frame took 16-17 ms here on a quiet machine. Measured side by side
// with a build of that engine on a busy one (load ~50 on 15 cores, so every figure is inflated
// alike), three runs each: the old example frame 82-89 ms (median 85); the story now 89-134 ms
// with shadows (median 113: 1.3 times; 72 draws, 37 of them the shadow map's) and 68-99 ms
// without (median 94: 1.1 times; 35 draws); 0 allocations either way.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>

#include "bench/alloc_counter.h"
#include "game/register_game.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/quality_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "presentation/frontend.h"

namespace hs {
namespace {

void* countedAlloc(size_t size, void*) {
    bench::countAllocation();
    return std::malloc(size);
}
void countedFree(void* p, void*) {
    std::free(p);
}

Frontend* frontend() {
    static std::unique_ptr<Frontend> front = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ImGui::SetAllocatorFunctions(countedAlloc, countedFree);
        registerAllClasses();
        FrontendConfig cfg;
        cfg.window.width = 1280;
        cfg.window.height = 720;
        cfg.window.hidden = true;
        cfg.followDisplaySettings = false;
        cfg.pauseInBackground = false;
        Status s;
        auto f = Frontend::create(cfg, s);
        if (!f) std::fprintf(stderr, "%s\n", s.message().c_str());
        return f;
    }();
    return front.get();
}

void runFrames(benchmark::State& state, World& world) {
    Frontend* front = frontend();
    if (!front) {
        state.SkipWithError("no window");
        return;
    }
    uint64_t worldAllocs = 0;
    auto frame = [&] {
        front->pollEvents(world);
        front->syncScreenSize(world);
        const uint64_t before = bench::allocationCount();
        world.frame(1.0f / 60.0f);
        worldAllocs += bench::allocationCount() - before;
        front->updateAudio(world);
        front->render(world, 1.0f / 60.0f);
        glFinish();
        front->present();
    };
    for (int i = 0; i < 10; ++i) frame();  // caches, buffers and glyph tables settle
    const uint64_t allocs = bench::allocationCount();
    worldAllocs = 0;
    for (auto _ : state) frame();
    const uint64_t total = bench::allocationCount() - allocs;
    state.counters["scene_draw_calls"] = front->sceneStats().drawCalls;
    state.counters["shadow_draw_calls"] = front->sceneStats().shadowDrawCalls;
    state.counters["shadow_map_size"] = front->sceneStats().shadowMapSize;
    state.counters["hud_draw_calls"] = front->hudDrawCalls();
    state.counters["objects_drawn"] = front->sceneStats().objectsDrawn;
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(total) / n;
    // The share of the window's own work: input, sound and drawing, without the world's step.
    state.counters["window_allocs_per_frame"] = static_cast<double>(total - worldAllocs) / n;
}

// The scene's sun casts shadows (argument 1) or not (0), at the default quality level.
void sceneFrame(benchmark::State& state, const char* scene) {
    if (!frontend()) return state.SkipWithError("no window");
    World world;
    ContentScenes scenes(assets::contentDir());
    world.setSceneSource(&scenes);
    if (!world.loadNow(scene)) return state.SkipWithError("the scene did not load");
    for (Component* c : world.componentsOf(classInfoOf<Light>()))
        static_cast<Light*>(c)->shadows = state.range(0) != 0;
    // HS_BENCH_QUALITY=N measures at another quality level than the default.
    if (const char* q = std::getenv("HS_BENCH_QUALITY")) QualitySettings::setQualityLevel(std::atoi(q));
    runFrames(state, world);
}

void BM_ExampleSceneFrame(benchmark::State& state) {
    sceneFrame(state, "example");
}
BENCHMARK(BM_ExampleSceneFrame)->Arg(1)->Arg(0)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StorySceneFrame(benchmark::State& state) {
    sceneFrame(state, "story");
}
BENCHMARK(BM_StorySceneFrame)->Arg(1)->Arg(0)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoThousandObjectsFrame(benchmark::State& state) {
    if (!frontend()) return state.SkipWithError("no window");
    World world;
    Object* eye = world.createObject("Eye");
    eye->addComponent<Camera>();
    eye->transform().setPosition(Vec3(0, 25, -30));
    eye->transform().setEulerAngles(Vec3(35, 0, 0));
    const char* shapes[] = {"box", "sphere", "cylinder", "capsule", "plane", "ramp"};
    for (int i = 0; i < 2000; ++i) {
        Object* o = world.createObject("Thing");
        o->transform().setPosition(
            Vec3(static_cast<float>(i % 50 - 25), 0.5f, static_cast<float>(i / 50)));
        auto* r = o->addComponent<MeshRenderer>();
        r->shape = shapes[i % 6];
        r->color = Color{static_cast<float>(i % 7) / 7.0f, 0.6f, 0.3f, 1.0f};
    }
    runFrames(state, world);
}
BENCHMARK(BM_TwoThousandObjectsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hs
