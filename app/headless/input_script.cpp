/*
 * Turns a text script into timed events and plays them into a running world. parseInputScript
 * reads a JSON object from each line that is neither blank nor a comment, checks it, and sorts the
 * events by time; applyScriptEvent then queues keys, touches and mouse input, drives the UI for
 * pointer events, or builds a binding for a call. Parsing stops at the first bad line, while a
 * missing target or operation at run time is a logged warning.
 */
#include "app/headless/input_script.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/binding.h"
#include "platform/core/world.h"
#include "platform/services/log.h"
#include "platform/ui/ui_system.h"

namespace hs {

namespace {
using json = nlohmann::json;

// On an unknown name p is left as it was and false comes back, which the parser turns into an
// error for that line.
bool phaseOf(const std::string& s, TouchPhase& p) {
    if (s == "began") p = TouchPhase::Began;
    else if (s == "moved") p = TouchPhase::Moved;
    else if (s == "stationary") p = TouchPhase::Stationary;
    else if (s == "ended") p = TouchPhase::Ended;
    else if (s == "canceled") p = TouchPhase::Canceled;
    else return false;
    return true;
}

// A coordinate left out is 0; one that is not a number throws, and the parser's outer catch
// reports it with the line number.
Vec2 posOf(const json& j) { return Vec2(j.value("x", 0.0f), j.value("y", 0.0f)); }
}  // namespace

Status parseInputScript(const std::string& text, const std::string& file, InputScript& out) {
    std::istringstream in(text);
    std::string lineText;
    int n = 0;
    // Cleared before reading, so a reused script keeps no old events. After an error it holds the
    // events read so far, still in file order.
    out.events.clear();
    while (std::getline(in, lineText)) {
        ++n;
        // The first test includes \r, so blank lines of a CRLF file are skipped. It also guards
        // the second: the index is used only when some other character exists.
        if (lineText.find_first_not_of(" \t\r") == std::string::npos || lineText[lineText.find_first_not_of(" \t")] == '#')
            continue;
        auto bad = [&](const std::string& what) {
            return Status::error(file + ": line " + std::to_string(n) + ": " + what);
        };
        json j;
        try {
            j = json::parse(lineText);
        } catch (const json::parse_error& e) {
            return bad(std::string("not valid JSON (") + e.what() + ")");
        }
        if (!j.is_object()) return bad("expected a JSON object");
        try {
            ScriptEvent e;
            e.line = n;
            // The checks run left to right, so the number is read only after its presence and type
            // are known.
            if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) return bad("\"t\" (seconds, 0 or more) is missing");
            e.t = j["t"].get<double>();
            if (j.contains("key")) {
                e.type = ScriptEvent::Type::Key;
                e.key = keyFromName(j["key"].get<std::string>());
                if (e.key == Key::None) return bad("unknown key \"" + j["key"].get<std::string>() + "\"");
                e.down = j.value("down", true);
            } else if (j.contains("touch")) {
                e.type = ScriptEvent::Type::Touch;
                e.id = j["touch"].get<int>();
                if (!phaseOf(j.value("phase", std::string()), e.phase))
                    return bad("\"phase\" is began, moved, stationary, ended or canceled");
                e.pos = posOf(j);
            } else if (j.contains("mouse")) {
                const std::string m = j["mouse"].get<std::string>();
                if (m == "move") {
                    e.type = ScriptEvent::Type::MouseMove;
                } else if (m == "down" || m == "up") {
                    e.type = ScriptEvent::Type::MouseButton;
                    e.down = m == "down";
                    e.id = j.value("button", 0);
                } else {
                    return bad("\"mouse\" is move, down or up");
                }
                e.pos = posOf(j);
            } else if (j.contains("pointer")) {
                const std::string p = j["pointer"].get<std::string>();
                if (p == "down") e.type = ScriptEvent::Type::PointerDown;
                else if (p == "up") e.type = ScriptEvent::Type::PointerUp;
                else if (p == "click") e.type = ScriptEvent::Type::PointerClick;
                else return bad("\"pointer\" is down, up or click");
                e.id = j.value("id", -1);
                // Releasing a pointer needs just its id, so a target is asked for on down and
                // click alone.
                if (e.type != ScriptEvent::Type::PointerUp) {
                    if (!j.contains("target")) return bad("a pointer event needs a \"target\" object path");
                    e.target = j["target"].get<std::string>();
                }
            } else if (j.contains("call")) {
                e.type = ScriptEvent::Type::Call;
                e.target = j["call"].get<std::string>();
                e.className = j.value("class", std::string());
                e.op = j.value("op", std::string());
                if (e.className.empty() || e.op.empty()) return bad("a call needs \"class\" and \"op\"");
                if (j.contains("arg")) {
                    e.hasArg = true;
                    const json& a = j["arg"];
                    // Integers are tested before numbers in general because is_number accepts
                    // both: 3 becomes an Int, 3.5 a Float.
                    if (a.is_boolean()) {
                        e.arg.kind = OpArg::Kind::Bool;
                        e.arg.b = a.get<bool>();
                    } else if (a.is_number_integer()) {
                        e.arg.kind = OpArg::Kind::Int;
                        e.arg.i = a.get<int>();
                        // The float is filled as well, so an operation that takes a Float can be
                        // given a plain 3.
                        e.arg.f = static_cast<float>(e.arg.i);
                    } else if (a.is_number()) {
                        e.arg.kind = OpArg::Kind::Float;
                        e.arg.f = a.get<float>();
                    } else if (a.is_array() && a.size() == 2 && a[0].is_number() && a[1].is_number()) {
                        e.arg.kind = OpArg::Kind::Vec2;
                        e.arg.v = Vec2(a[0].get<float>(), a[1].get<float>());
                    } else if (a.is_string()) {
                        e.arg.kind = OpArg::Kind::String;
                        e.arg.s = a.get<std::string>();
                    } else {
                        return bad("\"arg\" is a bool, a number, [x, y] or a string");
                    }
                }
            } else {
                return bad("expected one of \"key\", \"touch\", \"mouse\", \"pointer\", \"call\"");
            }
            out.events.push_back(std::move(e));
        } catch (const json::exception& ex) {
            // Wrong types land here, such as a number given for "key".
            return bad(std::string("a value has the wrong type (") + ex.what() + ")");
        }
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return Status::ok();
}

void applyScriptEvent(World& world, const ScriptEvent& e) {
    Input& in = world.input();
    UiSystem* ui = world.system<UiSystem>();
    switch (e.type) {
        case ScriptEvent::Type::Key: in.queueKey(e.key, e.down); break;
        case ScriptEvent::Type::Touch: in.queueTouch(e.id, e.phase, e.pos); break;
        case ScriptEvent::Type::MouseMove: in.queueMouseMove(e.pos); break;
        case ScriptEvent::Type::MouseButton:
            // The move is queued first so that the button event follows the pointer to its
            // position.
            in.queueMouseMove(e.pos);
            in.queueMouseButton(e.id, e.down);
            break;
        case ScriptEvent::Type::PointerDown:
        case ScriptEvent::Type::PointerClick: {
            Object* o = world.findByPath(e.target);
            if (!o || !o->activeInHierarchy()) {
                log::warn("input line {}: no active element \"{}\"", e.line, e.target);
                break;
            }
            if (e.type == ScriptEvent::Type::PointerDown) ui->pointerDownOn(o, e.id);
            else ui->clickOn(o, e.id);
            break;
        }
        case ScriptEvent::Type::PointerUp: ui->pointerUp(e.id); break;
        case ScriptEvent::Type::Call: {
            Binding b;
            b.target = world.findByPath(e.target);
            b.className = e.className;
            b.op = e.op;
            // An unknown class and an unknown operation both leave op null and end in the same
            // warning, before the target matters.
            const ClassInfo* cls = classes::find(e.className);
            const OpInfo* op = cls ? cls->op(e.op) : nullptr;
            if (!op) {
                log::warn("input line {}: {} has no operation \"{}\"", e.line, e.className, e.op);
                break;
            }
            b.arg = e.arg;
            // The operation's declared kind replaces the script's. Int to Float needs no work, as
            // the parser filled both; Float to Int drops the fraction, so 2.7 becomes 2.
            b.arg.kind = op->arg;
            if (op->arg == OpArg::Kind::Int && e.arg.kind == OpArg::Kind::Float) b.arg.i = static_cast<int>(e.arg.f);
            if (!b.invoke()) log::warn("input line {}: no {} on \"{}\"", e.line, e.className, e.target);
            break;
        }
    }
}

}  // namespace hs
