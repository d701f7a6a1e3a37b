#pragma once
// Everything a person sees, hears and touches of a world: the window, the 3D view, the HUD,
// sound and input. It reads the world's state and feeds it input events; it owns no game state.
#include <SDL2/SDL_events.h>

#include <memory>
#include <utility>

#include "platform/core/status.h"
#include "platform/core/world.h"
#include "presentation/audio_output.h"
#include "presentation/gl_window.h"
#include "presentation/hud_renderer.h"
#include "presentation/input_translator.h"
#include "presentation/msaa_target.h"
#include "presentation/scene_renderer.h"
#include "presentation/screenshot.h"

namespace hs {

struct FrontendConfig {
    GlWindowConfig window;
    bool sound = true;
    // Screenshots, tests and benchmarks run on whether or not the window has the focus.
    bool pauseInBackground = true;
    // Vertical sync and the frame-rate target; screenshots, tests and benchmarks run unpaced.
    bool followDisplaySettings = true;
    // Dots per inch to lay the HUD out for instead of the display's (0: the display's), so a
    // desktop can show the layout of a phone.
    float dpi = 0.0f;
};

class Frontend {
  public:
    static std::unique_ptr<Frontend> create(const FrontendConfig& config, Status& status);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    /// Moves pending SDL events into the world's input and handles the window's own events:
    /// closing, F11 (fullscreen), F3 (frame statistics), focus, and a phone app's lifecycle:
    /// going to the background and back, being ended (the store is flushed first), low memory
    /// (dropCaches) and a lost context (SDL_RENDER_DEVICE_RESET: rebuildRenderers).
    void pollEvents(World& world);
    /// As pollEvents, but waits up to `ms` milliseconds for the first event (while paused).
    void waitEvents(World& world, int ms);
    /// One SDL event, as pollEvents handles it.
    void handle(const SDL_Event& e, World& world);
    bool closeRequested() const { return closeRequested_; }
    /// The window lost the focus or the app went to the background: the game clock should stand.
    bool paused() const { return paused_; }
    /// Whether the player pressed the debug key (F9) that writes the last minute of input since
    /// this was asked last.
    bool takeReplayRequest() { return std::exchange(replayRequested_, false); }
    void setPauseInBackground(bool on) { config_.pauseInBackground = on; }
    void setFollowDisplaySettings(bool on) { config_.followDisplaySettings = on; }
    /// Lays the HUD out for this density instead of the display's (0: the display's).
    void setDpi(float dpi) { config_.dpi = dpi; }

    /// Whether the mouse is captured for looking now (see InputTranslator).
    bool mouseCaptured() const { return mouseCaptured_; }
    /// Keeps the world's screen size (and density) equal to the window's drawable; a density
    /// given in the configuration stands for the display's own.
    void syncScreenSize(World& world);
    /// Draws the 3D view (anti-aliased as the engine's quality level says) and the HUD into the
    /// back buffer.
    void render(const World& world, float dt);
    void updateAudio(const World& world);
    /// Shows the frame: the swap waits as the engine's vertical sync asks (checked every frame),
    /// and without it the frame-rate target holds the frames apart.
    void present();
    /// What render drew last (call before present).
    Picture capture() const;

    const RenderStats& sceneStats() const { return scene_->stats(); }
    int hudDrawCalls() const { return hud_->drawCalls(); }
    /// Samples per pixel the 3D view was drawn with last (0: no anti-aliasing).
    int sceneSamples() const { return msaa_->samples(); }

    /// The system is short of memory: lets go of what the next frames can build again (meshes
    /// and textures on the graphics card, the HUD's pictures); the game's state is untouched.
    void dropCaches();
    /// The OpenGL context was lost (a phone took it while the app was away): everything drawn
    /// with is made again in the window's context, and the next frame draws the same picture.
    /// `makeNewContext` first throws the context away and makes a new one, as the system would.
    Status rebuildRenderers(bool makeNewContext);
    GlWindow& window() { return *window_; }
    AudioOutput& audio() { return audio_; }

  private:
    Frontend() = default;
    void setPaused(bool paused, World& world);
    Status makeRenderers();
    void applyDisplaySettings();
    void syncMouseCapture(const World& world);

    FrontendConfig config_;
    std::unique_ptr<GlWindow> window_;
    // Everything that lives in the OpenGL context, made again when the context is lost.
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<MsaaTarget> msaa_;
    std::unique_ptr<HudRenderer> hud_;
    AudioOutput audio_;
    InputTranslator input_;
    const World* claimWorld_ = nullptr;  // the world the drop-down claimer looks at
    bool closeRequested_ = false;
    bool paused_ = false;
    bool showStats_ = false;
    bool mouseCaptured_ = false;
    bool replayRequested_ = false;
    float smoothedFrame_ = 1.0f / 60.0f;
    int width_ = 0, height_ = 0;
    int vSyncAsked_ = -1;       // the engine's vertical sync count last applied
    bool vSyncWaits_ = false;   // the driver took it: swaps wait for the display
    uint64_t lastPresent_ = 0;  // performance counter after the last present
};

}  // namespace hs
