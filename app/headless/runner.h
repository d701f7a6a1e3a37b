#pragma once
// Headless runs: any scene without a window, on a fixed frame time, as fast as the machine allows.
#include "platform/core/run_options.h"

namespace hs {

/// Runs to the end and returns the process exit code (0, or 1 with a message on stderr).
int runHeadless(const RunOptions& options);

}  // namespace hs
