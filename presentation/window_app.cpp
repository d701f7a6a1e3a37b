#include "presentation/window_app.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/register_game.h"
#include "platform/input/input_recorder.h"
#include "platform/services/ads_sdk.h"
#include "platform/input/input_script.h"
#include "platform/math/random.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_dump.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"
#include "presentation/frontend.h"
#include "presentation/window_loop.h"

namespace hs {

namespace {

// The last minute of input goes beside the saved state when the game crashes on a signal.
const InputRecorder* gCrashRecorder = nullptr;
char gCrashPath[4096];

void onCrash(int sig) {
    if (gCrashRecorder) gCrashRecorder->writeRingFromSignal(gCrashPath);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::string ringPathBeside(const std::string& store) {
    const std::filesystem::path p(store);
    if (store.empty() || store == ":memory:") return "last_minute.replay";
    return (p.parent_path() / "last_minute.replay").string();
}

bool readScript(const std::string& path, InputScript& script) {
    if (path.empty()) return true;
    if (Status s = readInputScript(path, script); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        return false;
    }
    return true;
}

int runLoop(const WindowOptions& opt, const InputScript& script, InputRecorder& recorder) {
    const bool shooting = !opt.screenshot.empty();
    FrontendConfig cfg;
    cfg.window.fullscreen = opt.fullscreen;
    cfg.window.width = opt.width;
    cfg.window.height = opt.height;
    cfg.dpi = opt.dpi;
    if (opt.gles) cfg.window.api = GlApi::Es;
    cfg.window.offscreenFallback = shooting;
    // A screenshot is the same picture on every machine: no waiting for the display, and the
    // world steps on the fixed frame time of headless runs instead of the wall clock.
    cfg.followDisplaySettings = !shooting;
    cfg.pauseInBackground = !shooting;
    Status status;
    auto front = Frontend::create(cfg, status);
    if (!front) {
        std::fprintf(stderr, "%s\n", status.message().c_str());
        return 1;
    }

    World world;
    ContentScenes scenes(assets::contentDir());
    world.setSceneSource(&scenes);
    front->syncScreenSize(world);
    if (Status s = world.loadNow(opt.headless.scene); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        return 1;
    }
    world.input().setRecorder(&recorder);
    const std::string ringPath = ringPathBeside(opt.headless.store);

    // `--frames N` counts as the screenshot's frames too, and ends a windowed run after N frames
    // (as `--seconds` does after that much time).
    const long shotFrames = opt.headless.frames > 0 ? opt.headless.frames : opt.screenshotFrames;
    WindowLoopConfig loopCfg;
    loopCfg.script = &script;
    loopCfg.recorder = &recorder;
    if (shooting) loopCfg.fixedFrameTime = opt.headless.frameTime;
    WindowLoop loop(*front, world, loopCfg);
    while (!front->closeRequested() && !world.quitRequested()) {
        const WindowLoop::Turn turn = loop.turn();
        if (turn == WindowLoop::Turn::Failed) {
            std::fprintf(stderr, "%s\n", loop.failure().message().c_str());
            return 1;
        }
        if (turn == WindowLoop::Turn::Waited) continue;
        if (front->takeReplayRequest()) {
            if (recorder.writeRing(ringPath)) std::fprintf(stderr, "the last minute of input is in %s\n", ringPath.c_str());
            else std::fprintf(stderr, "%s: cannot write the last minute of input\n", ringPath.c_str());
        }
        if (shooting && loop.frames() >= shotFrames) {
            if (Status s = writePng(front->capture(), opt.screenshot); !s) {
                std::fprintf(stderr, "%s\n", s.message().c_str());
                return 1;
            }
            return 0;
        }
        front->present();
        if (!shooting && opt.headless.frames >= 0 && loop.frames() >= opt.headless.frames) break;
        // A slow frame can carry the clock past the end in one step: the events due before the end
        // are still applied (on the next frame) before the run stops.
        if (!shooting && opt.headless.seconds >= 0.0 && loop.clock() >= opt.headless.seconds &&
            !loop.eventsDueBy(opt.headless.seconds))
            break;
    }
    if (!opt.headless.dump.empty()) {
        std::ofstream out(opt.headless.dump);
        out << dumpWorld(world) << "\n";
        if (!out) {
            std::fprintf(stderr, "%s: cannot write the dump\n", opt.headless.dump.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int runWindowed(const WindowOptions& opt) {
    registerAllClasses();
    if (!opt.headless.contentDir.empty()) assets::setContentDir(opt.headless.contentDir);
    InputScript script;
    if (!readScript(opt.headless.input, script)) return 1;
    auto store = SavedState::open(opt.headless.store.empty() ? ":memory:" : opt.headless.store);
    setCurrentPrefs(store.get());
    const unsigned long long seed = opt.headless.seedSet ? opt.headless.seed : Random::entropySeed();
    Random random(seed);
    setCurrentRng(&random);
    // Input is recorded at all times (the last minute in memory) and, with --record, to a file.
    // Windowed play shows the advertising stand-in's placeholders.
    auto* localAds = dynamic_cast<LocalAdsSdk*>(&adsSdk());
    if (localAds) localAds->setServing(true);
    InputRecorder recorder(seed, opt.headless.scene, store.get(), localAds != nullptr);
    if (!opt.headless.record.empty()) {
        if (Status s = recorder.openFile(opt.headless.record); !s) {
            std::fprintf(stderr, "%s\n", s.message().c_str());
            setCurrentRng(nullptr);
            setCurrentPrefs(nullptr);
            return 1;
        }
    }
    const std::string crashPath = ringPathBeside(opt.headless.store);
    std::snprintf(gCrashPath, sizeof gCrashPath, "%s", crashPath.c_str());
    gCrashRecorder = &recorder;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onCrash);
    int code = runLoop(opt, script, recorder);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, SIG_DFL);
    gCrashRecorder = nullptr;
    if (!recorder.closeFile()) {
        std::fprintf(stderr, "%s: cannot write the recording\n", opt.headless.record.c_str());
        code = 1;
    }
    setCurrentRng(nullptr);
    store->flush();
    setCurrentPrefs(nullptr);
    SDL_Quit();
    return code;
}

}  // namespace hs
