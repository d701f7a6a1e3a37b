/*
 * Loads a scene on an in-memory store and times its frames while two touches stay down. The scene
 * object makes its own store and random source the current ones before loading, and withdraws both
 * when it goes. The walk then presses the stick, lets 600 frames pass, and only after that starts
 * counting allocations around the timed loop.
 */
#include "bench/story_walk.h"

#include "bench/alloc_counter.h"
#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"
#include "platform/ui/ui_rect.h"

namespace hs::bench {

// Registration sits in the initializer of the first declared member, so it runs before the store
// opens and the world is built.
BenchScene::BenchScene(benchmark::State& state, const char* scene)
    : store_((registerAllClasses(), SavedState::open(":memory:"))), scenes_(HS_CONTENT_DIR) {
    setCurrentPrefs(store_.get());
    setCurrentRng(&random_);
    world_.setSceneSource(&scenes_);
    const Status s = world_.loadNow(scene);
    ok_ = static_cast<bool>(s);
    if (!ok_) state.SkipWithError(s.message().c_str());
}

BenchScene::~BenchScene() {
    // Members are destroyed after this body, so both are withdrawn while still alive.
    setCurrentRng(nullptr);
    setCurrentPrefs(nullptr);
}

void measureStoryWalk(benchmark::State& state, void (*beforeStart)(World&), void (*afterStart)(World&)) {
    BenchScene scene(state, "story");
    if (!scene.ok()) return;
    World& w = scene.world();
    if (beforeStart) beforeStart(w);
    w.runFrames(2);
    if (afterStart) afterStart(w);
    const Rect stick =
        w.findByPath("/Canvas/Hud/Controls/MoveStick")->getComponent<UIRect>()->screenRect();
    // The edge lies 0.5 of the height from the center, so 0.4 still lands inside the stick.
    w.input().queueTouch(0, TouchPhase::Began, stick.center() + Vec2(0.0f, stick.size().y * 0.4f));
    Vec2 finger(640.0f, 500.0f);
    w.input().queueTouch(1, TouchPhase::Began, finger);
    // Warm up: every list and buffer reaches its steady size while the player walks.
    for (int i = 0; i < 600; ++i) {
        finger.x += i % 2 ? 1.0f : -1.0f;
        w.input().queueTouch(1, TouchPhase::Moved, finger);
        w.frame(1.0f / 60.0f);
    }
    const uint64_t before = allocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        finger.x += frames % 2 ? 1.0f : -1.0f;
        w.input().queueTouch(1, TouchPhase::Moved, finger);
        w.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
    setCurrentPrefs(nullptr);
}

}  // namespace hs::bench
