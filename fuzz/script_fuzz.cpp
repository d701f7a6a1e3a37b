// Fuzzing the input-script reader: any bytes as a script, read and, when it reads, every line
// fired at a small scene of controls (then one frame).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/input/input_script.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/log.h"

namespace {
// The controls of the script tests: a counter, a button, a hidden button, a slider, the sticks.
std::string g_scene;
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
    hs::InputScript script;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!hs::parseInputScript(text, "fuzz.jsonl", script)) return 0;
    hs::World world;
    if (!hs::loadSceneText(world, g_scene, "controls.json")) __builtin_trap();
    size_t next = 0;
    while (next < script.events.size()) {
        // One frame at each distinct time, as a run would step through them.
        if (!hs::applyDueEvents(world, script, next, script.events[next].t)) break;
        world.frame(1.0f / 60.0f);
    }
    return 0;
}
