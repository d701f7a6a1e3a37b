/*
 * Parses script text line by line into ScriptEvents, sorts them by time and later fires them into
 * a running world. Line checks the values of one JSON object, readEvent() builds the event from
 * them, and a BadLine thrown on the way ends the parse with a message and no events.
 * applyDueEvents() moves the caller's cursor through the sorted list and hands due events to
 * fire(). Key, touch and mouse events are only queued on Input, while pointer events and calls act
 * on the scene at once and are passed to the recorder from here.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "platform/core/binding.h"
#include "platform/core/world.h"
#include "platform/input/input_recorder.h"
#include "platform/scene/json_text.h"
#include "platform/ui/ui_system.h"

namespace hs {

namespace {

using json = nlohmann::json;
using jsontext::typeName;

/// Thrown while one line is read; becomes the line's message.
struct BadLine {
    std::string what;
};

// Leaves p untouched when the name is not known.
bool phaseOf(const std::string& s, TouchPhase& p) {
    if (s == "began") p = TouchPhase::Began;
    else if (s == "moved") p = TouchPhase::Moved;
    else if (s == "stationary") p = TouchPhase::Stationary;
    else if (s == "ended") p = TouchPhase::Ended;
    else if (s == "canceled") p = TouchPhase::Canceled;
    else return false;
    return true;
}

// The values of one line, each checked for its type and range as it is taken.
class Line {
public:
    explicit Line(const json& j) : j_(j) {}

    // "t" is accepted everywhere since each line has it. Refusing other keys catches a misspelling
    // such as "buton", which would otherwise silently leave the default in place.
    void onlyKeys(std::initializer_list<std::string_view> keys) const {
        for (const auto& [k, v] : j_.items())
            if (k != "t" && std::find(keys.begin(), keys.end(), k) == keys.end())
                throw BadLine{"unknown key \"" + k + "\""};
    }
    bool has(const char* key) const { return j_.contains(key); }
    // Indexing a const json with an absent key is undefined, so has() must have been true first.
    const json& at(const char* key) const { return j_[key]; }

    std::string string(const char* key) const {
        const json& v = need(key);
        if (!v.is_string()) throw BadLine{wrong(key, "a string", v)};
        return v.get<std::string>();
    }
    std::string path(const char* key) const {
        std::string p = string(key);
        if (p.empty() || p[0] != '/') throw BadLine{"\"" + std::string(key) + "\" is an object path (\"/Canvas/Start\"), got \"" + p + "\""};
        return p;
    }
    bool boolean(const char* key, bool def) const {
        if (!has(key)) return def;
        const json& v = j_[key];
        if (!v.is_boolean()) throw BadLine{wrong(key, "a bool", v)};
        return v.get<bool>();
    }
    // An absent key gives def without a range check; lo and hi bind only a value that is written.
    int integer(const char* key, int def, int lo = INT32_MIN, int hi = INT32_MAX) const {
        if (!has(key)) return def;
        const json& v = j_[key];
        int32_t i = 0;
        // A refused value gets one of two messages: for "button", whose range is 0 to 2, a text
        // value is told that an integer is wanted, while 3 is told the range.
        if (!jsontext::toInt32(v, i, true) || i < lo || i > hi) {
            if (!v.is_number()) throw BadLine{wrong(key, "an integer", v)};
            throw BadLine{"\"" + std::string(key) + "\" is an integer from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", got " + v.dump()};
        }
        return i;
    }
    float number(const char* key, float def) const {
        if (!has(key)) return def;
        const json& v = j_[key];
        float f = 0.0f;
        if (!jsontext::toFloat(v, f)) {
            if (!v.is_number()) throw BadLine{wrong(key, "a number", v)};
            throw BadLine{"\"" + std::string(key) + "\" is a number within float range, got " + v.dump()};
        }
        return f;
    }

private:
    const json& need(const char* key) const {
        if (!has(key)) throw BadLine{"\"" + std::string(key) + "\" is missing"};
        return j_[key];
    }
    static std::string wrong(const char* key, const char* want, const json& v) {
        return "\"" + std::string(key) + "\" is " + want + ", got " + typeName(v);
    }
    // A reference, not a copy: the parsed line has to outlive this object.
    const json& j_;
};

// The first of "key", "touch", "mouse", "pointer" and "call" that is present decides the kind.
// Each branch then calls onlyKeys(), so a line with two kinds is refused: with both "key" and
// "touch", the key branch reports "touch" as unknown.
ScriptEvent readEvent(const json& j) {
    Line l(j);
    ScriptEvent e;
    if (!l.has("t") || !l.at("t").is_number() || l.at("t").get<double>() < 0)
        throw BadLine{"\"t\" (seconds, 0 or more) is missing"};
    e.t = l.at("t").get<double>();
    if (l.has("key")) {
        l.onlyKeys({"key", "down"});
        e.type = ScriptEvent::Type::Key;
        const std::string name = l.string("key");
        e.key = keyFromName(name);
        if (e.key == Key::None) throw BadLine{"unknown key \"" + name + "\""};
        // A line without "down" is a press, so a release has to be written out.
        e.down = l.boolean("down", true);
    } else if (l.has("touch")) {
        l.onlyKeys({"touch", "phase", "x", "y"});
        e.type = ScriptEvent::Type::Touch;
        e.id = l.integer("touch", 0);
        // The type is tested before l.string() is called, so a missing phase, a number and a wrong
        // name all end in this one message.
        if (!l.has("phase") || !l.at("phase").is_string() || !phaseOf(l.string("phase"), e.phase))
            throw BadLine{"\"phase\" is began, moved, stationary, ended or canceled"};
        e.pos = Vec2(l.number("x", 0.0f), l.number("y", 0.0f));
    } else if (l.has("mouse")) {
        const std::string m = l.string("mouse");
        if (m == "look") {
            // Movement of the mouse captured for looking, in pixels of a finger's drag, y up.
            l.onlyKeys({"mouse", "dx", "dy"});
            e.type = ScriptEvent::Type::MouseLook;
            // Movement shares the pos field with positions; fire() tells them apart by the type.
            e.pos = Vec2(l.number("dx", 0.0f), l.number("dy", 0.0f));
        } else if (m == "wheel") {
            l.onlyKeys({"mouse", "steps"});
            e.type = ScriptEvent::Type::Wheel;
            e.pos = Vec2(l.number("steps", 0.0f), 0.0f);
        } else {
            l.onlyKeys({"mouse", "button", "x", "y"});
            if (m == "move") {
                e.type = ScriptEvent::Type::MouseMove;
            } else if (m == "down" || m == "up") {
                e.type = ScriptEvent::Type::MouseButton;
                e.down = m == "down";
                e.id = l.integer("button", 0, 0, 2);
            } else {
                throw BadLine{"\"mouse\" is move, down, up, look or wheel"};
            }
            e.pos = Vec2(l.number("x", 0.0f), l.number("y", 0.0f));
        }
    } else if (l.has("pointer")) {
        l.onlyKeys({"pointer", "target", "id"});
        const std::string p = l.string("pointer");
        if (p == "down") e.type = ScriptEvent::Type::PointerDown;
        else if (p == "up") e.type = ScriptEvent::Type::PointerUp;
        else if (p == "click") e.type = ScriptEvent::Type::PointerClick;
        else throw BadLine{"\"pointer\" is down, up or click"};
        e.id = l.integer("id", -1);
        // fire() ends a pointer by its id alone, so "up" needs no target, while "down" and "click"
        // have to name the element they land on.
        if (e.type != ScriptEvent::Type::PointerUp) {
            if (!l.has("target")) throw BadLine{"a pointer event needs a \"target\" object path"};
            e.target = l.path("target");
        }
    } else if (l.has("call")) {
        l.onlyKeys({"call", "class", "op", "arg"});
        e.type = ScriptEvent::Type::Call;
        e.target = l.path("call");
        if (!l.has("class") || !l.has("op")) throw BadLine{"a call needs \"class\" and \"op\""};
        e.className = l.string("class");
        e.op = l.string("op");
        // Looking the class and operation up now makes a wrong name fail at reading instead of in
        // the middle of a run. Only the names are stored, and fire() resolves them again.
        const ClassInfo* cls = classes::find(e.className);
        if (!cls) throw BadLine{"unknown class \"" + e.className + "\""};
        const OpInfo* op = cls->op(e.op);
        if (!op) throw BadLine{e.className + " has no operation \"" + e.op + "\""};
        const std::string call = e.className + "." + e.op;
        // Whether "arg" is present has to agree with the operation's kind in both directions:
        // missing where one is taken and given where none is taken are both errors.
        if (!l.has("arg")) {
            if (op->arg != OpArg::Kind::None)
                throw BadLine{call + " takes " + jsontext::opArgName(op->arg) + " (\"arg\" is missing)"};
        } else {
            if (op->arg == OpArg::Kind::None) throw BadLine{call + " takes no argument"};
            std::string problem;
            if (!jsontext::toOpArg(l.at("arg"), op->arg, true, e.arg, problem)) throw BadLine{call + " " + problem};
            // A string for an object argument must be a path from the root, like a call's target,
            // because fire() passes it to findByPath().
            if (op->arg == OpArg::Kind::Object && l.at("arg").is_string() && (e.arg.s.empty() || e.arg.s[0] != '/'))
                throw BadLine{call + " takes an object path (\"/Canvas/Start\"), got \"" + e.arg.s + "\""};
        }
    } else {
        throw BadLine{"expected one of \"key\", \"touch\", \"mouse\", \"pointer\", \"call\""};
    }
    return e;
}

// Carries out one event against the scene as it is now. Each lookup is checked before anything is
// invoked, so a refused call has not run its operation.
Status fire(World& world, const InputScript& script, const ScriptEvent& e) {
    auto bad = [&](const std::string& what) {
        return Status::error(script.file + ": line " + std::to_string(e.line) + ": " + what);
    };
    Input& in = world.input();
    switch (e.type) {
        case ScriptEvent::Type::Key: in.queueKey(e.key, e.down); break;
        case ScriptEvent::Type::Touch: in.queueTouch(e.id, e.phase, e.pos); break;
        case ScriptEvent::Type::MouseMove: in.queueMouseMove(e.pos); break;
        case ScriptEvent::Type::MouseLook: in.queueLook(e.pos); break;
        case ScriptEvent::Type::Wheel: in.queueWheel(e.pos.x); break;
        case ScriptEvent::Type::MouseButton:
            // The move is queued ahead of the button so that the press or release comes at the
            // line's position. A line without x and y therefore moves the mouse to 0, 0 first.
            in.queueMouseMove(e.pos);
            in.queueMouseButton(e.id, e.down);
            break;
        case ScriptEvent::Type::PointerDown:
        case ScriptEvent::Type::PointerClick:
        case ScriptEvent::Type::PointerUp: {
            UiSystem* ui = world.system<UiSystem>();
            if (!ui) return bad("this world has no user interface");
            // Handled before the target lookup, so a pointer can be released even when the object
            // it was pressed on has gone or become inactive.
            if (e.type == ScriptEvent::Type::PointerUp) {
                ui->pointerUp(e.id);
                break;
            }
            Object* o = world.findByPath(e.target);
            if (!o || !o->activeInHierarchy()) return bad("no active element \"" + e.target + "\"");
            if (e.type == ScriptEvent::Type::PointerDown) ui->pointerDownOn(o, e.id);
            else ui->clickOn(o, e.id);
            break;
        }
        case ScriptEvent::Type::Call: {
            Binding b;
            b.target = world.findByPath(e.target);
            if (!b.target) return bad("no object \"" + e.target + "\"");
            const ClassInfo* cls = classes::find(e.className);
            // Finding the object is not enough: the operation belongs to a component, so the
            // target must have one of that class.
            if (!cls || !b.target->getComponent(*cls)) return bad("\"" + e.target + "\" has no " + e.className);
            b.className = e.className;
            b.op = e.op;
            b.arg = e.arg;
            // The parser could keep only the path; the object is found now and put in the
            // binding's own copy, leaving the script's event unchanged. An empty path skips the
            // lookup and leaves arg.o as it was copied.
            if (e.arg.kind == OpArg::Kind::Object && !e.arg.s.empty()) {
                b.arg.o = world.findByPath(e.arg.s);
                if (!b.arg.o) return bad("no object \"" + e.arg.s + "\" (the argument)");
            }
            if (!b.invoke()) return bad(e.className + " has no operation \"" + e.op + "\"");
            break;
        }
    }
    return Status::ok();
}

}  // namespace

Status parseInputScript(const std::string& text, const std::string& file, InputScript& out) {
    std::istringstream in(text);
    std::string lineText;
    int n = 0;
    out.file = file;
    out.events.clear();
    while (std::getline(in, lineText)) {
        ++n;
        const size_t first = lineText.find_first_not_of(" \t\r");
        // Blank lines and lines starting with # produce no event, but n has already counted them,
        // so messages give the line number as seen in the file.
        if (first == std::string::npos || lineText[first] == '#') continue;
        auto bad = [&](const std::string& what) {
            // Clearing the events means a failed parse never leaves the lines read so far for a
            // caller to run.
            out.events.clear();
            return Status::error(file + ": line " + std::to_string(n) + ": " + what);
        };
        json j;
        jsontext::ParseError error;
        if (!jsontext::parse(lineText, j, error))
            return bad(error.problem + (error.detail.empty() ? "" : " (" + error.detail + ")"));
        if (!j.is_object()) return bad("expected a JSON object");
        try {
            ScriptEvent e = readEvent(j);
            e.line = n;
            // Only pointer events and calls get a source. applyDueEvents() takes a non-empty
            // source as the sign that it must record the event itself; filling it for a key or
            // touch would record that input twice.
            if (e.type != ScriptEvent::Type::Key && e.type != ScriptEvent::Type::Touch &&
                e.type != ScriptEvent::Type::MouseMove && e.type != ScriptEvent::Type::MouseButton &&
                e.type != ScriptEvent::Type::MouseLook && e.type != ScriptEvent::Type::Wheel)
                e.source = lineText.substr(first, lineText.find_last_not_of(" \t\r") + 1 - first);
            out.events.push_back(std::move(e));
        } catch (const BadLine& b) {
            return bad(b.what);
        } catch (const json::exception& ex) {
            // Errors thrown by the JSON library also become a message with the line number instead
            // of leaving the parser.
            return bad(std::string("a value has the wrong type (") + ex.what() + ")");
        }
    }
    // Lines may stand in any order in the file. The stable sort keeps the written order for equal
    // times, so a press and a release both at 1.0 do not swap.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return Status::ok();
}

Status readInputScript(const std::string& path, InputScript& out) {
    std::string text, why;
    if (!jsontext::readFile(path, text, why)) return Status::error(path + ": cannot read the input script (" + why + ")");
    return parseInputScript(text, path, out);
}

// next belongs to the caller, starts at 0 and must be kept between calls, or events would fire
// again. The small tolerance absorbs rounding in clock: an event at 0.5 still fires when the
// summed time is a hair below 0.5.
Status applyDueEvents(World& world, const InputScript& script, size_t& next, double clock) {
    // Events at time t go in before the first frame that starts at or after t.
    while (next < script.events.size() && script.events[next].t <= clock + 1e-9) {
        // The cursor moves on before the event fires, so an event that is refused is not tried
        // again by a later call.
        const ScriptEvent& e = script.events[next++];
        // Firing comes before recording, so a refused event does not get into the recording.
        if (Status s = fire(world, script, e); !s) return s;
        // Input events reach the recorder through the input queue; the rest are kept as written.
        if (InputRecorder* r = world.input().recorder(); r && !e.source.empty()) r->script(e);
    }
    return Status::ok();
}

}  // namespace hs
