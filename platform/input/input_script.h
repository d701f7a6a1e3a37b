#pragma once
// A timed script of input events and operation calls for headless and screenshot runs: one JSON
// object a line, each with its time "t" in seconds of the run. Everything a line can be checked
// for is checked when the script is read (keys, types, ranges, classes, operations, arguments);
// what depends on the scene at that moment (the object a call or a pointer event is aimed at) is
// checked when the line fires, and a line that cannot fire ends the run with its message.
#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/status.h"
#include "platform/input/input.h"

namespace hs {

class World;

struct ScriptEvent {
    enum class Type { Key, Touch, MouseMove, MouseButton, MouseLook, Wheel, PointerDown, PointerUp, PointerClick, Call };
    double t = 0.0;
    Type type = Type::Key;
    Key key = Key::None;
    bool down = false;
    int id = 0;  // finger id, pointer id or mouse button
    TouchPhase phase = TouchPhase::Began;
    Vec2 pos{0.0f};  // a position; the look's movement; the wheel's steps in x
    std::string target;  // object path (pointer events, calls)
    std::string className;
    std::string op;
    OpArg arg;  // in the kind the operation takes; an object argument keeps its path in arg.s
    int line = 0;
    std::string source;  // the line as written (pointer events and calls, which a recording keeps)
};

struct InputScript {
    std::string file;
    std::vector<ScriptEvent> events;  // in time order (stable for equal times)
};

/// Parses a script; the component classes must be registered, since calls are checked against
/// them. A bad line is refused with the file, the line number and what is wrong.
Status parseInputScript(const std::string& text, const std::string& file, InputScript& out);
/// Reads and parses a script file; anything but a regular file is refused.
Status readInputScript(const std::string& path, InputScript& out);

/// Applies, from `next` on, every event due at `clock` seconds of the run (between frames). A line
/// aimed at an object that is not there (or an element that is not active) is refused with the
/// file, the line and what is missing; the caller ends the run.
Status applyDueEvents(World& world, const InputScript& script, size_t& next, double clock);

}  // namespace hs
