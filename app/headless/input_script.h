#pragma once
// A timed script of input events and operation calls for headless runs: one JSON object a line,
// each with its time "t" in seconds of the run.
#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/status.h"
#include "platform/input/input.h"

namespace hs {

class World;

struct ScriptEvent {
    enum class Type { Key, Touch, MouseMove, MouseButton, PointerDown, PointerUp, PointerClick, Call };
    double t = 0.0;
    Type type = Type::Key;
    Key key = Key::None;
    bool down = false;
    int id = 0;  // finger id, pointer id or mouse button
    TouchPhase phase = TouchPhase::Began;
    Vec2 pos{0.0f};
    std::string target;  // object path (pointer events, calls)
    std::string className;
    std::string op;
    OpArg arg;
    bool hasArg = false;
    int line = 0;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in time order (stable for equal times)
};

/// Parses a script; a bad line is refused with the file, the line number and what is wrong.
Status parseInputScript(const std::string& text, const std::string& file, InputScript& out);

/// Applies one event to the world now (between frames). Calls and pointer events on elements
/// that are not there log a warning and change nothing.
void applyScriptEvent(World& world, const ScriptEvent& e);

}  // namespace hs
