// The story scene's frame while the player walks with a finger on the move stick and turns with
// another dragging the look panel: a steady frame of play through the controller, the sticks,
// the panel, the stamina bar and the capsule mover.
#include <benchmark/benchmark.h>

#include "bench/story_walk.h"

namespace hs {
namespace {

void BM_StoryFrameWalkingAndTurning(benchmark::State& state) {
    bench::measureStoryWalk(state);
}
BENCHMARK(BM_StoryFrameWalkingAndTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
