#pragma once
// `homestead --headless --autoplay`: the autoplay player on the loaded scene, with its summary
// (and, with --soak, the soak's report every period).
#include "platform/core/run_options.h"
#include "platform/core/world.h"

namespace hs {

class InputRecorder;

/// Plays the loaded scene and prints what happened; returns the exit code: 0 when the story's
/// goal (a pass of the quests and the end) was reached or, for a soak, when nothing grew.
int runAutoplay(World& world, const RunOptions& options, InputRecorder* recorder);

}  // namespace hs
