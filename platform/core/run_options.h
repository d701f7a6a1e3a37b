#pragma once
// What a run of the game is given on its command line: the scene to start, the saved state, an
// input script, the content folder, the seed, and how long a headless or screenshot run lasts.
#include <string>

namespace hs {

struct RunOptions {
    std::string scene = "0";
    double seconds = -1.0;
    long frames = -1;
    unsigned long long seed = 0;
    bool seedSet = false;
    std::string store;  // empty: an in-memory store
    std::string input;
    std::string dump;
    std::string contentDir;
    std::string record;  // write every input event and time step to this replay file
    std::string replay;  // play this replay file back instead of a script
    float frameTime = 1.0f / 60.0f;
    bool ads = false;  // the local advertising stand-in shows its placeholders (windowed play does)
    bool autoplay = false;  // the autoplay player plays the scene
    // With autoplay: play on after every death and end until the time is up, and every
    // `soakPeriod` simulated seconds print the object count, live routines, resident memory and
    // frame-time percentiles (0: no soak report).
    double soakPeriod = 0.0;
};

}  // namespace hs
