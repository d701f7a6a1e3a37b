/*
 * Runs a scene without a window from start to exit code. It opens the store and seeds the random
 * generator, loads the scene, then steps frames from one of three sources: a replay, the autoplay
 * bots, or a timed input script. A recorder may follow the run, and the world can be dumped at the
 * end. The store is made current before the scene loads and is withdrawn on the way out, since it
 * belongs to this function.
 */
#include "app/headless/runner.h"

#include "app/headless/autoplay_run.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "game/register_game.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "platform/input/replay.h"
#include "platform/services/ads_sdk.h"
#include "platform/math/random.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_dump.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"

namespace hs {

namespace {

// Prints the message of a failed status and returns true, so a call can be tested and reported in
// one condition.
bool failed(const Status& s) {
    if (s) return false;
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return true;
}

}  // namespace

int runHeadless(const RunOptions& opt) {
    registerAllClasses();
    if (!opt.contentDir.empty()) assets::setContentDir(opt.contentDir);

    // A replay brings its own seed, scene and store contents.
    Replay replay;
    const bool replaying = !opt.replay.empty();
    if (replaying && failed(readReplay(opt.replay, replay))) return 1;
    // A replay gets an in-memory store filled from the recording, so a store named in the options
    // is left untouched.
    auto store = SavedState::open(replaying || opt.store.empty() ? ":memory:" : opt.store);
    if (replaying) fillStore(replay, *store);
    setCurrentPrefs(store.get());
    const unsigned long long seed = replaying ? replay.seed : opt.seedSet ? opt.seed : 0;
    rng().seed(seed);
    const std::string& sceneName = replaying ? replay.scene : opt.scene;
    // The advertising stand-in serves its placeholders only when asked to, or as the recorded
    // run did: while one shows, the game's frames stand still.
    auto* localAds = dynamic_cast<LocalAdsSdk*>(&adsSdk());
    const bool serveAds = localAds && (replaying ? replay.ads : opt.ads);
    if (localAds) localAds->setServing(serveAds);

    InputScript script;
    if (!replaying && !opt.input.empty() && failed(readInputScript(opt.input, script))) {
        // The store dies with this function, so the current pointer to it is cleared before
        // returning.
        setCurrentPrefs(nullptr);
        return 1;
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!opt.record.empty()) {
        recorder = std::make_unique<InputRecorder>(seed, sceneName, store.get(), serveAds);
        if (failed(recorder->openFile(opt.record))) {
            setCurrentPrefs(nullptr);
            return 1;
        }
    }

    int code = 0;
    {
        // The inner block destroys the world while the store is still open and current.
        World world;
        ContentScenes scenes(assets::contentDir());
        world.setSceneSource(&scenes);
        // The recorded window's size holds from the load on, as it did in the recorded run.
        if (replaying && !replay.frames.empty()) {
            const Replay::Frame& f0 = replay.frames.front();
            for (size_t i = f0.firstEvent; i < f0.firstEvent + f0.eventCount; ++i)
                if (replay.events[i].kind == ReplayEvent::Kind::Screen) {
                    world.settings().screenWidth = static_cast<int>(replay.events[i].pos.x);
                    world.settings().screenHeight = static_cast<int>(replay.events[i].pos.y);
                }
        }
        if (failed(world.loadNow(sceneName))) {
            setCurrentPrefs(nullptr);
            return 1;
        }
        if (recorder) world.input().setRecorder(recorder.get());
        long frames = opt.frames;
        if (replaying) {
            frames = static_cast<long>(replay.frames.size());
        } else if (frames < 0) {
            const double secs = opt.seconds >= 0 ? opt.seconds : 10.0;
            // Adding a half rounds to the nearest frame, so a quotient just under 600 still gives
            // 600 frames.
            frames = static_cast<long>(secs / opt.frameTime + 0.5);
        }
        size_t next = 0;
        if (opt.autoplay && !replaying) {
            code = runAutoplay(world, opt, recorder.get());
            // The bots have already run their own frames; zero skips the loop below.
            frames = 0;
        }
        for (long f = 0; f < frames && !world.quitRequested(); ++f) {
            float dt = opt.frameTime;
            Status s;
            if (replaying) {
                s = applyReplayFrame(world, replay, static_cast<size_t>(f), next);
                dt = replay.frames[static_cast<size_t>(f)].dt;
            } else {
                // The time is computed from the frame number, not summed, so rounding errors do
                // not build up.
                s = applyDueEvents(world, script, next, static_cast<double>(f) * opt.frameTime);
            }
            if (failed(s)) {
                code = 1;
                break;
            }
            if (recorder) recorder->screen(world.settings().screenWidth, world.settings().screenHeight);
            world.frame(dt);
            if (recorder) recorder->endFrame(dt);
            if (failed(world.lastLoadStatus())) {
                code = 1;
                break;
            }
        }
        world.input().setRecorder(nullptr);
        if (recorder && !recorder->closeFile()) {
            std::fprintf(stderr, "%s: cannot write the recording\n", opt.record.c_str());
            code = 1;
        }
        // A run that stopped on an error in the loop still gets its dump.
        if (!opt.dump.empty()) {
            std::ofstream out(opt.dump);
            out << dumpWorld(world) << "\n";
            // A failed open also leaves the stream in a failed state, so this test reports it too.
            if (!out) {
                std::fprintf(stderr, "%s: cannot write the dump\n", opt.dump.c_str());
                code = 1;
            }
        }
    }
    store->flush();
    setCurrentPrefs(nullptr);
    return code;
}

}  // namespace hs
