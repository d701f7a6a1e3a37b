#include "presentation/frontend.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "platform/input/input_recorder.h"
#include "platform/render/display_settings.h"
#include "platform/render/quality_settings.h"
#include "platform/services/log.h"
#include "platform/store/saved_state.h"
#include "platform/ui/pointer_look.h"
#include "platform/ui/ui_system.h"

namespace hs {

namespace {

// Whether the element that takes a press at a screen point is marked as a view surface.
bool isLookSurface(const World& world, Vec2 p) {
    auto& w = const_cast<World&>(world);  // a hit test changes nothing in the world
    UiSystem* ui = w.system<UiSystem>();
    const Object* o = ui ? UiSystem::handlerFor(ui->hitTest(w, p)) : nullptr;
    return o && o->getComponent<PointerLook>();
}

}  // namespace

std::unique_ptr<Frontend> Frontend::create(const FrontendConfig& config, Status& status) {
    std::unique_ptr<Frontend> f(new Frontend);
    f->config_ = config;
    f->window_ = GlWindow::open(config.window, status);
    if (!f->window_) return nullptr;
    if (status = f->makeRenderers(); !status) return nullptr;
    if (config.sound) f->audio_.open();
    Frontend* self = f.get();
    f->input_.setPressClaimer([self](Vec2 p) {
        return self->claimWorld_ && self->hud_->claimPress(*self->claimWorld_, p);
    });
    f->input_.setLookSurfaceTest(
        [self](Vec2 p) { return self->claimWorld_ && isLookSurface(*self->claimWorld_, p); });
    f->window_->drawableSize(f->width_, f->height_);
    f->applyDisplaySettings();
    f->lastPresent_ = SDL_GetPerformanceCounter();
    status = Status::ok();
    return f;
}

Frontend::~Frontend() = default;

Status Frontend::makeRenderers() {
    scene_ = std::make_unique<SceneRenderer>();
    msaa_ = std::make_unique<MsaaTarget>();
    hud_ = std::make_unique<HudRenderer>();
    if (Status s = scene_->init(); !s) return s;
    return hud_->init();
}

void Frontend::dropCaches() {
    scene_->dropCaches();
    hud_->dropCaches();
    log::info("low memory: textures and meshes let go, to be loaded again when drawn");
}

Status Frontend::rebuildRenderers(bool makeNewContext) {
    // After a real loss the old objects' names mean nothing in the context now current: deleting
    // them there changes nothing (a program's name gives an error, cleared here), and it
    // happens before anything new is made. A simulated loss deletes them in their own context.
    scene_.reset();
    msaa_.reset();
    hud_.reset();
    while (glGetError() != GL_NO_ERROR) {
    }
    if (makeNewContext) {
        if (Status s; !window_->recreateContext(s)) return s;
    } else {
        window_->adoptCurrentContext();
    }
    const Status s = makeRenderers();
    vSyncAsked_ = -1;  // the swap interval belongs to the context too
    applyDisplaySettings();
    if (s) log::info("the graphics context was lost; everything drawn with is made again");
    else log::error("the graphics context was lost and cannot be made again: {}", s.message());
    return s;
}

void Frontend::setPaused(bool paused, World& world) {
    if (paused == paused_ || !config_.pauseInBackground) return;
    paused_ = paused;
    audio_.setPaused(paused);
    if (paused) {
        // Nothing stays held while the player is away, and progress is on disk in case the
        // system ends the app in the background.
        world.input().releaseAll();
        input_.reset();
        prefs().flush();
        log::info("paused: the window is in the background");
    } else if (InputRecorder* r = world.input().recorder()) {
        r->focus(true);
    }
}

void Frontend::handle(const SDL_Event& e, World& world) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            return;
        case SDL_APP_TERMINATING:
            // The system ends the app: it may not wait for the loop to come round again.
            prefs().flush();
            closeRequested_ = true;
            return;
        case SDL_APP_LOWMEMORY:
            dropCaches();
            return;
        case SDL_RENDER_DEVICE_RESET:
            if (!rebuildRenderers(false)) closeRequested_ = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            setPaused(true, world);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false, world);
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    setPaused(true, world);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setPaused(false, world);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                window_->setFullscreen(!window_->fullscreen());
                return;
            }
            if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F9) {
                replayRequested_ = true;  // the last minute of input goes beside the saved state
                return;
            }
            if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3) {
                showStats_ = !showStats_;
                if (!showStats_) hud_->setOverlay(nullptr);
                return;
            }
            break;
        default:
            break;
    }
    if (paused_) return;
    input_.translate(e, world.input());
}

void Frontend::pollEvents(World& world) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    window_->windowSize(ww, wh);
    window_->drawableSize(pw, ph);
    input_.setViewport(ww, wh, pw, ph);
    claimWorld_ = &world;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, world);
    syncMouseCapture(world);
}

void Frontend::syncMouseCapture(const World& world) {
    // A panel over the view's centre (a keypad, a result, a menu) wants the pointer back.
    if (input_.capture() != InputTranslator::Capture::None && width_ > 0 && height_ > 0 &&
        !isLookSurface(world, Vec2(static_cast<float>(width_), static_cast<float>(height_)) * 0.5f))
        input_.releaseCapture();
    const bool captured = input_.capture() != InputTranslator::Capture::None;
    if (captured == mouseCaptured_) return;
    mouseCaptured_ = captured;
    // Relative mode hides the cursor and keeps it in the window however far the mouse moves.
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && captured)
        log::warn("the mouse cannot be captured for looking: {}", SDL_GetError());
}

void Frontend::waitEvents(World& world, int ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) handle(e, world);
    pollEvents(world);
}

void Frontend::syncScreenSize(World& world) {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    if (w <= 0 || h <= 0) return;  // minimised: keep the last layout
    width_ = w;
    height_ = h;
    auto& s = world.settings();
    s.screenWidth = w;
    s.screenHeight = h;
    int ww = 0, wh = 0;
    window_->windowSize(ww, wh);
    // Pixels per inch as drawn: the display's density times the drawable's share of the window.
    s.screenDpi = config_.dpi > 0.0f ? config_.dpi
                                     : window_->dpi() * (ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f);
}

void Frontend::render(const World& world, float dt) {
    if (width_ <= 0 || height_ <= 0) return;
    const bool multisampled = msaa_->prepare(width_, height_, QualitySettings::antiAliasing());
    if (multisampled) msaa_->bind();
    scene_->draw(world, width_, height_);
    // The HUD's shapes and glyphs smooth their own edges: it goes straight onto the window.
    if (multisampled) msaa_->resolve();
    if (showStats_) {
        if (dt > 0.0f) smoothedFrame_ += (dt - smoothedFrame_) * 0.1f;
        char line[160];
        const RenderStats& st = scene_->stats();
        std::snprintf(line, sizeof line,
                      "%.0f fps  %.1f ms  draw calls %d + HUD %d  objects %d (%d culled)",
                      1.0f / smoothedFrame_, smoothedFrame_ * 1000.0f, st.drawCalls,
                      hud_->drawCalls(), st.objectsDrawn, st.objectsCulled);
        hud_->setOverlay(line);
    }
    hud_->draw(world, width_, height_, dt);
}

void Frontend::updateAudio(const World& world) {
    audio_.update(world);
}

void Frontend::applyDisplaySettings() {
    const int asked = config_.followDisplaySettings ? DisplaySettings::vSyncCount() : 0;
    if (asked == vSyncAsked_) return;
    vSyncAsked_ = asked;
    vSyncWaits_ = window_->setSwapInterval(asked) && asked > 0;
    if (asked > 0 && !vSyncWaits_) log::warn("vertical sync refused by the driver");
}

void Frontend::present() {
    applyDisplaySettings();
    window_->swap();
    if (!config_.followDisplaySettings) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frame = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
    // Where the driver refused vertical sync the target paces the frames instead.
    const double wait =
        framePacingDelay(DisplaySettings::targetFrameRate(), vSyncWaits_ ? vSyncAsked_ : 0, frame);
    if (wait >= 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    lastPresent_ = SDL_GetPerformanceCounter();
}

Picture Frontend::capture() const {
    return readFramebuffer(width_, height_);
}

}  // namespace hs
