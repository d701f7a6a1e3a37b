#pragma once
// One hidden window for all display tests: Mesa renders it without a display through SDL's
// offscreen driver (or under Xvfb when SDL_VIDEODRIVER=x11 is set), with silent sound. The
// suite runs twice: on OpenGL 3.3 core, and on OpenGL ES 3.0 with HS_DISPLAY_GLES=1 set (the
// tests named gles.*).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/register_game.h"
#include "presentation/frontend.h"

namespace hs::testing {

/// Whether this run of the display tests draws through OpenGL ES 3.0.
inline bool displayOnGles() {
    const char* v = std::getenv("HS_DISPLAY_GLES");
    return v && *v && *v != '0';
}

inline Frontend* sharedFrontend() {
    // Kept until the process ends: closing Mesa's display unloads the driver with allocations
    // of its own still held, which a leak checker would blame on the tests.
    static Frontend* front = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        registerAllClasses();
        FrontendConfig cfg;
        cfg.window.width = 800;
        cfg.window.height = 450;
        cfg.window.hidden = true;
        cfg.followDisplaySettings = false;
        cfg.pauseInBackground = false;
        cfg.window.api = displayOnGles() ? GlApi::Es : GlApi::Desktop;
        Status s;
        auto f = Frontend::create(cfg, s);
        if (!f) ADD_FAILURE() << s.message();
        return f.release();
    }();
    return front;
}

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        front_ = sharedFrontend();
        if (!front_) GTEST_SKIP() << "no window";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        world_.makeCurrent();
        front_->syncScreenSize(world_);
    }
    /// Runs frames the way the window does: input, the world's frame, drawing.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            front_->pollEvents(world_);
            front_->syncScreenSize(world_);
            world_.frame(1.0f / 60.0f);
            front_->render(world_, 1.0f / 60.0f);
        }
    }
    Frontend* front_ = nullptr;
    World world_;
};

}  // namespace hs::testing
