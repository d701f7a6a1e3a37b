#pragma once
// The story scene's frame while the player walks with a finger on the move stick and turns with
// another on the look panel, measured after a warm-up, with allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/math/random.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"

namespace hs::bench {

/// A content scene loaded as the game opens it, on a store in memory that is the game's saved
/// state while this lives, drawing from a random source of its own with a fixed seed, so that a
/// benchmark plays the same whichever ran before it. A scene that does not load skips the benchmark with its message.
class BenchScene {
  public:
    BenchScene(benchmark::State& state, const char* scene);
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;
    bool ok() const { return ok_; }
    World& world() { return world_; }

  private:
    std::unique_ptr<SavedState> store_;
    Random random_{20261224};
    ContentScenes scenes_;
    World world_;
    bool ok_ = false;
};

/// Loads the story (in-memory store), calls `beforeStart` before its first frame and
/// `afterStart` after its second, then measures one frame per iteration.
void measureStoryWalk(benchmark::State& state, void (*beforeStart)(World&) = nullptr,
                      void (*afterStart)(World&) = nullptr);

}  // namespace hs::bench
