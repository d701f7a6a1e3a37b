/*
 * Brings up SDL video, a window and a context of the needed OpenGL version, and holds them until
 * the destructor takes them down in reverse order. open starts video, then for each API it tries
 * sets the attributes, creates the window and calls createContext, which also checks what the
 * driver really gave. The attributes must come before the window, because SDL picks its pixel
 * format from them. When a context is lost the window stays: recreateContext makes a new context
 * for it, adoptCurrentContext takes over one that is already current.
 */
#include "presentation/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/services/log.h"

namespace hs {

namespace {

bool startVideo(bool offscreenFallback, std::string& problem) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A phone game is played in short sessions: the screen should not dim while a finger rests.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // Held in two hands like a console: either way round in landscape, never upright.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, GlWindow::kOrientations);
    // Android's back button arrives as a key (SDL_SCANCODE_AC_BACK) instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    // Kept now, because a second attempt would replace SDL's error text; if both fail, the caller
    // reads both reasons.
    problem = SDL_GetError();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is a deliberate choice, so its failure stands. An empty
    // value counts as unset.
    if (!offscreenFallback || (asked && *asked)) return false;
    // No display (a build machine, a container): Mesa can still render without one.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        log::info("no display ({}); rendering offscreen", problem);
        return true;
    }
    problem += std::string("; offscreen: ") + SDL_GetError();
    return false;
}

void setAttributes(GlApi api) {
    // SDL keeps these attributes globally; the reset stops a second attempt from inheriting values
    // of the first.
    SDL_GL_ResetAttributes();
    if (api == GlApi::Es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The sizes are minimums: the driver may give more bits.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Anti-aliasing is the 3D view's own (it follows the quality level): the window has none.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Takes epoxy's form of a version, ten times the major number plus the minor: 33 becomes "3.3".
std::string versionText(int v) {
    return std::to_string(v / 10).append(".").append(std::to_string(v % 10));
}

}  // namespace

GlApi defaultGlApi() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)  // SDL_platform.h names the phones
    return GlApi::Es;
#else
    return GlApi::Desktop;
#endif
}

const char* glApiName(GlApi api) {
    return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

bool GlWindow::createContext(Status& status) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        status = Status::error(std::string("cannot create an ") + glApiName(api_) +
                               " context: " + SDL_GetError());
        return false;
    }
    // epoxy's queries below ask the current context, so it has to be bound first.
    SDL_GL_MakeCurrent(window_, context_);
    const bool es = !epoxy_is_desktop_gl();
    // Same scale as epoxy_gl_version: a desktop 4.6 context reports 46 and passes 33, while 3.1
    // reports 31 and is turned down.
    const int need = api_ == GlApi::Es ? 30 : 33;
    if (es != (api_ == GlApi::Es) || epoxy_gl_version() < need) {
        // The message is built before the context is deleted, since the version is read from it.
        status = Status::error(std::string(glApiName(api_)) + " is needed, the driver gives " +
                               (es ? "OpenGL ES " : "OpenGL ") + versionText(epoxy_gl_version()));
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    status = Status::ok();
    return true;
}

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowConfig& cfg, Status& status) {
    std::string problem;
    if (!startVideo(cfg.offscreenFallback, problem)) {
        status = Status::error("cannot start SDL video: " + problem);
        return nullptr;
    }
    // From here on an early return runs the destructor, which balances the video start above.
    // Before this point there was nothing to undo.
    std::unique_ptr<GlWindow> w(new GlWindow);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Left to the platform, a desktop without OpenGL 3.3 core may still offer ES 3.0.
    const GlApi first = cfg.api == GlApi::Default ? defaultGlApi() : cfg.api;
    // Only a Default that resolved to Desktop may fall back to ES. Desktop asked for by name ends
    // after one pass, so the caller gets an error instead of another API.
    const bool tryEs = cfg.api == GlApi::Default && first == GlApi::Desktop;
    for (GlApi api : {first, GlApi::Es}) {
        if (api != first && !tryEs) break;
        setAttributes(api);
        w->api_ = api;
        w->window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, cfg.width, cfg.height, flags);
        if (!w->window_) {
            status = Status::error(std::string("cannot open an ") + glApiName(api) +
                                   " window: " + SDL_GetError());
            // A later pass overwrites status, so after two failures the caller sees the reason of
            // the last one.
            continue;
        }
        if (w->createContext(status)) break;
        // The window was made with this API's attributes, so the next pass needs a fresh one.
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) return nullptr;
    w->fullscreen_ = cfg.fullscreen;
    log::info("window: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              SDL_GetCurrentVideoDriver(), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    status = Status::ok();
    return w;
}

bool GlWindow::recreateContext(Status& status) {
    SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    // Set again for the API that open settled on, as the attributes are shared by the whole
    // process and may have changed since.
    setAttributes(api_);
    if (!createContext(status)) return false;
    log::info("a new {} context", glApiName(api_));
    return true;
}

void GlWindow::adoptCurrentContext() {
    // The old handle is dropped without being deleted. With no context current, the one held so
    // far stays.
    if (SDL_GLContext current = SDL_GL_GetCurrentContext()) context_ = current;
}

// Also runs after an open that failed halfway, hence the null checks. The context goes before the
// window it draws to. SDL counts subsystem starts, so this quit gives back only the one made in
// startVideo and leaves others, such as sound, running.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}
void GlWindow::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

// The diagonal density of the display the window is on now, so the answer can change when the
// window is moved. A reported density of 0 also falls back to 96.
float GlWindow::dpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        return ddpi;
    return 96.0f;
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::setFullscreen(bool on) {
    // The flag follows only a switch that SDL accepted, so a toggle built on fullscreen() keeps
    // working after a refusal. The desktop variant keeps the display's current mode.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

bool GlWindow::setSwapInterval(int vSyncCount) {
    // Negative counts mean no wait too, so a caller cannot ask for adaptive sync (-1 in SDL) by
    // passing it through.
    if (vSyncCount <= 0) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync tears a late frame instead of halving the rate; plain sync where it is missing.
    if (vSyncCount == 1) return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // A count of 2 on a 60 Hz display allows at most 30 swaps a second.
    return SDL_GL_SetSwapInterval(vSyncCount) == 0;
}

int GlWindow::swapInterval() const {
    // After setSwapInterval(1) this may read -1, when the driver took adaptive sync.
    return SDL_GL_GetSwapInterval();
}

const char* GlWindow::videoDriver() const {
    return SDL_GetCurrentVideoDriver();
}

}  // namespace hs
