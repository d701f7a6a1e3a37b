#include "presentation/window_loop.h"

#include <SDL2/SDL.h>

namespace hs {

WindowLoop::WindowLoop(Frontend& front, World& world, const WindowLoopConfig& config)
    : front_(front), world_(world), config_(config), last_(SDL_GetPerformanceCounter()) {}

WindowLoop::Turn WindowLoop::turn(int waitMs) {
    if (front_.paused()) {
        // In the background the game clock stands: no frames, and no time counted for them.
        front_.waitEvents(world_, waitMs);
        last_ = SDL_GetPerformanceCounter();
        if (front_.paused()) return Turn::Waited;
    }
    front_.pollEvents(world_);
    if (front_.paused()) {
        last_ = SDL_GetPerformanceCounter();
        return Turn::Waited;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last_) /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    last_ = now;
    // A stall (the first frame's uploads, a busy machine) counts as one long frame of at most
    // what the world steps at once, so the world, the script's clock and a recording agree.
    if (dt > world_.settings().maxFrameTime) dt = world_.settings().maxFrameTime;
    if (config_.fixedFrameTime > 0.0f) dt = config_.fixedFrameTime;
    if (config_.script) {
        if (Status s = applyDueEvents(world_, *config_.script, nextEvent_, clock_); !s) {
            failure_ = s;
            return Turn::Failed;
        }
    }
    front_.syncScreenSize(world_);
    if (config_.recorder)
        config_.recorder->screen(world_.settings().screenWidth, world_.settings().screenHeight);
    world_.frame(dt);
    if (config_.recorder) config_.recorder->endFrame(dt);
    clock_ += dt;
    ++frames_;
    if (!world_.lastLoadStatus()) {
        failure_ = world_.lastLoadStatus();
        return Turn::Failed;
    }
    front_.updateAudio(world_);
    front_.render(world_, dt);
    return Turn::Drew;
}

}  // namespace hs
