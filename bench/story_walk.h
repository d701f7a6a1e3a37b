#pragma once
// The story scene's frame while the player walks with a finger on the move stick and turns with
// another on the look panel, measured after a warm-up, with allocations per frame.
#include <benchmark/benchmark.h>

namespace hs {

class World;

namespace bench {

/// Loads the story (in-memory store), calls `beforeStart` before its first frame and
/// `afterStart` after its second, then measures one frame per iteration.
void measureStoryWalk(benchmark::State& state, void (*beforeStart)(World&) = nullptr,
                      void (*afterStart)(World&) = nullptr);

}  // namespace bench
}  // namespace hs
