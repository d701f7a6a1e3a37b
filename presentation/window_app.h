#pragma once
// Windowed play: the game in an SDL window with sound, touch, mouse and keyboard.
#include <string>

#include "platform/core/run_options.h"
#include "presentation/gl_window.h"

namespace hs {

struct WindowOptions {
    RunOptions headless;       // scene, store, input script, content folder, seed; frames or
                               // seconds end the run (frames also count for a screenshot)
    std::string screenshot;    // when set: render screenshotFrames frames, save the last, quit
    long screenshotFrames = 60;
    bool fullscreen = false;
    int width = 1280, height = 720;  // the window's size
    float dpi = 0.0f;                // the HUD's density instead of the display's (0: the display's)
    bool gles = false;               // draw through OpenGL ES 3.0 (a phone's) on any platform
};

/// Runs until the window closes or the game quits; returns the process exit code (0, or 1 with
/// a message on stderr).
int runWindowed(const WindowOptions& options);

}  // namespace hs
