#include "app/headless/runner.h"

#include <cstdio>
#include <fstream>

#include "game/register_game.h"
#include "platform/input/input_script.h"
#include "platform/math/random.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_dump.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"

namespace hs {

int runHeadless(const RunOptions& opt) {
    registerAllClasses();
    if (!opt.contentDir.empty()) assets::setContentDir(opt.contentDir);
    auto store = SavedState::open(opt.store.empty() ? ":memory:" : opt.store);
    setCurrentPrefs(store.get());
    if (opt.seedSet) rng().seed(opt.seed);

    InputScript script;
    if (!opt.input.empty()) {
        if (Status s = readInputScript(opt.input, script); !s) {
            std::fprintf(stderr, "%s\n", s.message().c_str());
            setCurrentPrefs(nullptr);
            return 1;
        }
    }

    int code = 0;
    {
        World world;
        ContentScenes scenes(assets::contentDir());
        world.setSceneSource(&scenes);
        if (Status s = world.loadNow(opt.scene); !s) {
            std::fprintf(stderr, "%s\n", s.message().c_str());
            setCurrentPrefs(nullptr);
            return 1;
        }
        long frames = opt.frames;
        if (frames < 0) {
            const double secs = opt.seconds >= 0 ? opt.seconds : 10.0;
            frames = static_cast<long>(secs / opt.frameTime + 0.5);
        }
        size_t next = 0;
        for (long f = 0; f < frames && !world.quitRequested(); ++f) {
            const double now = static_cast<double>(f) * opt.frameTime;
            if (Status s = applyDueEvents(world, script, next, now); !s) {
                std::fprintf(stderr, "%s\n", s.message().c_str());
                code = 1;
                break;
            }
            world.frame(opt.frameTime);
            if (!world.lastLoadStatus()) {
                std::fprintf(stderr, "%s\n", world.lastLoadStatus().message().c_str());
                code = 1;
                break;
            }
        }
        if (!opt.dump.empty()) {
            std::ofstream out(opt.dump);
            out << dumpWorld(world) << "\n";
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
