#pragma once
// The SDL window and its OpenGL context (functions through libepoxy): OpenGL 3.3 core on a
// desktop, OpenGL ES 3.0 on a phone or when asked for.
#include <memory>
#include <string>

#include "platform/core/status.h"

struct SDL_Window;

namespace hs {

/// Which OpenGL the window's context speaks. The renderer is the same on both: its shaders get
/// their version line from the context in use (gl::shaderHeader).
enum class GlApi {
    Default,  // ES 3.0 where the platform has no desktop OpenGL (Android, iOS), else 3.3 core
    Desktop,  // OpenGL 3.3 core
    Es,       // OpenGL ES 3.0
};

/// The API Default stands for on this platform.
GlApi defaultGlApi();
/// "OpenGL 3.3 core" or "OpenGL ES 3.0".
const char* glApiName(GlApi api);

struct GlWindowConfig {
    std::string title = "homestead";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;             // for tests and benchmarks: nothing shows on a desktop
    bool offscreenFallback = false;  // without a display, render with SDL's offscreen driver
    GlApi api = GlApi::Default;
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
    /// The API of the context in use (never Default).
    GlApi api() const { return api_; }
    /// Throws the context away and makes a new one of the same API, current at once: every
    /// OpenGL object made before is gone, as when a phone's system takes the context while the
    /// app is in the background. False (with the reason) when no new one could be made.
    bool recreateContext(Status& status);
    /// Takes the context current now as the window's own: after a loss the system's layer (SDL
    /// on Android) has made the new one itself.
    void adoptCurrentContext();

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    bool createContext(Status& status);
    void* context_ = nullptr;
    bool fullscreen_ = false;
    GlApi api_ = GlApi::Desktop;
};

}  // namespace hs
