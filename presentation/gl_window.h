#pragma once
// The SDL window and its OpenGL 3.3 core context (functions through libepoxy).
#include <memory>
#include <string>

#include "platform/core/status.h"

struct SDL_Window;

namespace hs {

struct GlWindowConfig {
    std::string title = "homestead";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;             // for tests and benchmarks: nothing shows on a desktop
    bool offscreenFallback = false;  // without a display, render with SDL's offscreen driver
};

class GlWindow {
  public:
    /// The screen orientations the game allows on a phone (SDL's orientation hint).
    static constexpr const char* kOrientations = "LandscapeLeft LandscapeRight";
    /// Starts SDL video (with SDL's touch-to-mouse and mouse-to-touch emulation off, so a press
    /// never arrives twice), opens the window and makes its context current.
    static std::unique_ptr<GlWindow> open(const GlWindowConfig& config, Status& status);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    /// Size in pixels of what is drawn (larger than the window size on high-density screens).
    void drawableSize(int& w, int& h) const;
    /// Size in SDL's window coordinates, which mouse events use.
    void windowSize(int& w, int& h) const;
    /// Dots per inch of the window's display (96 when SDL cannot tell).
    float dpi() const;
    void swap();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Waits for `vSyncCount` display refreshes per swap (0: none); false when the driver
    /// refused it (the swap then does not wait).
    bool setSwapInterval(int vSyncCount);
    /// What the driver swaps with now: 0 no wait, n every n-th refresh, -1 adaptive sync.
    int swapInterval() const;
    const char* videoDriver() const;

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace hs
