// Fuzzing the input-script reader: any bytes as a script, read and, when it reads, every line
// fired at a small scene of controls (then one frame).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/input/input_script.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/log.h"

namespace {
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}, {"class": "UIRect"}], "children": [
    {"name": "Counter", "components": [{"class": "UIRect"}, {"class": "Text"},
                                       {"class": "ClickCounter", "label": "/Canvas/Counter"}]},
    {"name": "Press", "components": [{"class": "UIRect"}, {"class": "Image"}, {"class": "Button"}]},
    {"name": "Hidden", "active": false, "components": [{"class": "UIRect"}, {"class": "Button"}]},
    {"name": "Slider", "components": [{"class": "UIRect"}, {"class": "Slider"}]},
    {"name": "Controls", "components": [{"class": "UICanvasControllerInput"}]}]}]})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hs::registerAllClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::log::Capture quiet;
    hs::InputScript script;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!hs::parseInputScript(text, "fuzz.jsonl", script)) return 0;
    hs::World world;
    if (!hs::loadSceneText(world, kScene, "controls.json")) __builtin_trap();
    size_t next = 0;
    while (next < script.events.size()) {
        // One frame at each distinct time, as a run would step through them.
        if (!hs::applyDueEvents(world, script, next, script.events[next].t)) break;
        world.frame(1.0f / 60.0f);
    }
    return 0;
}
