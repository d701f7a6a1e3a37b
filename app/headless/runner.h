#pragma once
// Headless runs: any scene without a window, on a fixed frame time, as fast as the machine allows.
#include <string>

namespace hs {

struct HeadlessOptions {
    std::string scene = "0";
    double seconds = -1.0;
    long frames = -1;
    unsigned long long seed = 0;
    bool seedSet = false;
    std::string store;  // empty: an in-memory store
    std::string input;
    std::string dump;
    std::string contentDir;
    float frameTime = 1.0f / 60.0f;
};

/// Runs to the end and returns the process exit code (0, or 1 with a message on stderr).
int runHeadless(const HeadlessOptions& options);

}  // namespace hs
