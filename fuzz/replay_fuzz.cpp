// Fuzzing the replay reader: any bytes as a replay file, read and, when it reads, its store put
// into a store in memory and its frames played on a small scene of controls, each on its own
// recorded time step.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/input/replay.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/log.h"
#include "platform/store/saved_state.h"

namespace {
// The controls of the script tests: a counter, a button, a hidden button, a slider, the sticks.
std::string g_scene;
// Frames played at most, so that a long recording stays a quick input.
constexpr size_t kMaxFrames = 600;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hs::registerAllClasses();
    std::ifstream in(HS_TEST_CONTENT_DIR "/scenes/controls.json");
    std::stringstream text;
    text << in.rdbuf();
    g_scene = text.str();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::log::Capture quiet;
    hs::Replay replay;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!hs::parseReplay(text, "fuzz.replay", replay)) return 0;
    auto store = hs::SavedState::open(":memory:");
    hs::fillStore(replay, *store);
    hs::setCurrentPrefs(store.get());
    {
        hs::World world;
        if (!hs::loadSceneText(world, g_scene, "controls.json")) __builtin_trap();
        size_t next = 0;
        for (size_t f = 0; f < replay.frames.size() && f < kMaxFrames; ++f) {
            if (!hs::applyReplayFrame(world, replay, f, next)) break;
            world.frame(replay.frames[f].dt);
        }
    }
    hs::setCurrentPrefs(nullptr);
    return 0;
}
