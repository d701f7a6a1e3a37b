/*
 * Reads a recorded run back into memory and feeds it to a world one frame at a time. parseReplay()
 * takes the header first, then gathers events in one flat list; each "dt" line closes a frame,
 * stored as a range in that list. Script lines also go into an InputScript whose times are frame
 * numbers, so applyDueEvents() can fire them. The caller fills the store with fillStore(), then
 * calls applyReplayFrame() for frames 0, 1, 2 and so on with the same nextScript. The frame's time
 * step is not applied here and is left to the caller.
 */
#include "platform/input/replay.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/world.h"
#include "platform/scene/json_text.h"

namespace hs {

namespace {

using json = nlohmann::json;

// Thrown by the readers below and caught in parseReplay(), which adds the file and the line
// number.
struct BadLine {
    std::string what;
};

// The presence test matters beyond the message: indexing a const json with an absent key is
// undefined.
const json& need(const json& j, const char* key) {
    if (!j.contains(key)) throw BadLine{std::string("\"") + key + "\" is missing"};
    return j[key];
}
bool boolean(const json& j, const char* key) {
    const json& v = need(j, key);
    if (!v.is_boolean()) throw BadLine{std::string("\"") + key + "\" is true or false"};
    return v.get<bool>();
}
// key serves only for the message. The JSON type has to be an integer, so 1.0 is refused where 1
// is accepted.
int integer(const json& v, const char* key, int lo, int hi) {
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        throw BadLine{std::string("\"") + key + "\" is a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi)};
    return static_cast<int>(v.get<long long>());
}
float number(const json& v, const char* key) {
    // The bound is tested on the double, before it is narrowed, so the cast to float cannot
    // overflow.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e9)
        throw BadLine{std::string("\"") + key + "\" is a number"};
    return static_cast<float>(v.get<double>());
}
Vec2 pair(const json& j, const char* key) {
    const json& v = need(j, key);
    if (!v.is_array() || v.size() != 2) throw BadLine{std::string("\"") + key + "\" is [x, y]"};
    return Vec2(number(v[0], key), number(v[1], key));
}
TouchPhase phaseOf(const json& v) {
    // The index becomes the enum value, so this order has to follow TouchPhase and match the names
    // the recorder writes.
    static constexpr const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    if (v.is_string())
        for (int i = 0; i < 5; ++i)
            if (v.get<std::string>() == names[i]) return static_cast<TouchPhase>(i);
    throw BadLine{"\"phase\" is began, moved, stationary, ended or canceled"};
}

void readHeader(const json& j, Replay& out) {
    if (integer(need(j, "replay"), "replay", 1, 1) != 1) throw BadLine{"unknown replay version"};
    const json& seed = need(j, "seed");
    // Seeds use the whole unsigned 64 bit range, so integer() with its int result cannot read
    // them. The parser may hold a non-negative number as signed or unsigned, and both are
    // accepted.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
        throw BadLine{"\"seed\" is a whole number from 0"};
    out.seed = seed.get<unsigned long long>();
    const json& scene = need(j, "scene");
    if (!scene.is_string() || scene.get<std::string>().empty()) throw BadLine{"\"scene\" is a scene's name or index"};
    out.scene = scene.get<std::string>();
    out.partial = boolean(j, "partial");
    // The recorder writes "ads" only when it is true, so an absent key means false and a present
    // one still has to be a bool.
    out.ads = j.contains("ads") && boolean(j, "ads");
    const json& store = need(j, "store");
    if (!store.is_array()) throw BadLine{"\"store\" is a list of [key, type, value]"};
    for (const json& e : store) {
        // The size is checked before the elements are touched; e[2] is checked below, once the
        // type is known.
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string())
            throw BadLine{"\"store\" is a list of [key, type, value]"};
        SavedState::Item it;
        it.key = e[0].get<std::string>();
        const std::string type = e[1].get<std::string>();
        if (type == "int") {
            it.type = 'i';
            it.i = integer(e[2], "store", INT32_MIN, INT32_MAX);
        } else if (type == "float") {
            it.type = 'f';
            if (!e[2].is_number()) throw BadLine{"a float in \"store\" is a number"};
            // number() is not used here, since its limit of 1e9 would refuse larger floats that
            // were saved.
            it.f = static_cast<float>(e[2].get<double>());
        } else if (type == "string") {
            it.type = 's';
            if (!e[2].is_string()) throw BadLine{"a string in \"store\" is a string"};
            it.s = e[2].get<std::string>();
        } else {
            throw BadLine{"a store entry's type is int, float or string"};
        }
        out.store.push_back(std::move(it));
    }
}

}  // namespace

Status parseReplay(const std::string& text, const std::string& file, Replay& out) {
    out = Replay{};
    out.script.file = file;
    std::istringstream in(text);
    std::string lineText;
    int n = 0;
    bool header = false;
    // Index of the first event that no frame has claimed yet.
    size_t frameStart = 0;
    while (std::getline(in, lineText)) {
        ++n;
        const size_t first = lineText.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        auto bad = [&](const std::string& what) {
            // Everything is reset, header included, so a failed parse cannot pass for a shorter
            // replay.
            out = Replay{};
            return Status::error(file + ": line " + std::to_string(n) + ": " + what);
        };
        json j;
        jsontext::ParseError error;
        if (!jsontext::parse(lineText, j, error))
            return bad(error.problem + (error.detail.empty() ? "" : " (" + error.detail + ")"));
        if (!j.is_object()) return bad("expected a JSON object");
        try {
            // The first line that is not blank has to be the header; the lines after it are events
            // or time steps.
            if (!header) {
                readHeader(j, out);
                header = true;
                continue;
            }
            // The largest line is a touch, with "touch", "phase", "x" and "y".
            if (j.size() > 4) throw BadLine{"too many keys"};
            ReplayEvent e;
            if (j.contains("dt")) {
                const float dt = number(j["dt"], "dt");
                if (dt < 0.0f || dt > 10.0f) throw BadLine{"\"dt\" is a time step from 0 to 10 seconds"};
                // The frame takes the events read since the previous "dt" line. Two events, a dt,
                // one event and a dt give the ranges (0, 2) and (2, 1); a frame without input has
                // a count of 0. Events after the last dt belong to no frame and are never applied.
                out.frames.push_back({dt, frameStart, out.events.size() - frameStart});
                frameStart = out.events.size();
                continue;
            } else if (j.contains("key")) {
                e.kind = ReplayEvent::Kind::Key;
                const json& k = j["key"];
                e.key = k.is_string() ? keyFromName(k.get<std::string>()) : Key::None;
                // Key::None stands for both a value that is not a string and a name that is not
                // known.
                if (e.key == Key::None) throw BadLine{"unknown key"};
                e.down = boolean(j, "down");
            } else if (j.contains("touch")) {
                e.kind = ReplayEvent::Kind::Touch;
                e.id = integer(j["touch"], "touch", 0, 1 << 20);
                e.phase = phaseOf(need(j, "phase"));
                e.pos = Vec2(number(need(j, "x"), "x"), number(need(j, "y"), "y"));
            } else if (j.contains("mouse")) {
                e.kind = ReplayEvent::Kind::MouseMove;
                e.pos = pair(j, "mouse");
            } else if (j.contains("button")) {
                e.kind = ReplayEvent::Kind::MouseButton;
                e.id = integer(j["button"], "button", 0, 2);
                e.down = boolean(j, "down");
            } else if (j.contains("wheel")) {
                e.kind = ReplayEvent::Kind::Wheel;
                e.pos = Vec2(number(j["wheel"], "wheel"), 0.0f);
            } else if (j.contains("look")) {
                e.kind = ReplayEvent::Kind::Look;
                e.pos = pair(j, "look");
            } else if (j.contains("focus")) {
                e.kind = ReplayEvent::Kind::Focus;
                e.down = boolean(j, "focus");
            } else if (j.contains("screen")) {
                e.kind = ReplayEvent::Kind::Screen;
                e.pos = pair(j, "screen");
                // Bounded here because applyReplayFrame() casts both values to int for the screen
                // settings.
                if (e.pos.x < 1.0f || e.pos.y < 1.0f || e.pos.x > 65536.0f || e.pos.y > 65536.0f)
                    throw BadLine{"\"screen\" is a size from 1 to 65536 pixels"};
            } else if (j.contains("script")) {
                e.kind = ReplayEvent::Kind::Script;
                InputScript one;
                // The nested object is written back to text and read by the script parser, so it
                // passes the same checks as a script file, including the lookup of classes and
                // operations. dump() puts it on one line, which has to give exactly one event.
                if (Status s = parseInputScript(j["script"].dump(), file, one); !s || one.events.size() != 1)
                    throw BadLine{"a script line that cannot be read" +
                                  (s ? std::string() : " (" + s.message() + ")")};
                ScriptEvent se = std::move(one.events.front());
                // The time in seconds is replaced by the number of the frame being read, whose dt
                // line has not come yet: 0 before the first dt, 3 after three of them. These times
                // never fall, so the list needs no sorting.
                se.t = static_cast<double>(out.frames.size());
                // The script parser saw a text of one line and numbered it 1; messages at firing
                // need the line in the replay.
                se.line = n;
                e.id = static_cast<int>(out.script.events.size());
                out.script.events.push_back(std::move(se));
            } else {
                throw BadLine{"expected one of \"dt\", \"key\", \"touch\", \"mouse\", \"button\", \"wheel\", \"look\", \"focus\", \"screen\", \"script\""};
            }
            out.events.push_back(e);
        } catch (const BadLine& b) {
            return bad(b.what);
        } catch (const json::exception& ex) {
            return bad(std::string("a value has the wrong type (") + ex.what() + ")");
        }
    }
    // Reached with an empty or blank file. A header with no frames after it is accepted and gives
    // an empty frame list.
    if (!header) {
        out = Replay{};
        return Status::error(file + ": not a replay (the header line is missing)");
    }
    return Status::ok();
}

Status readReplay(const std::string& path, Replay& out) {
    std::string text, why;
    if (!jsontext::readFile(path, text, why)) return Status::error(path + ": cannot read the replay (" + why + ")");
    return parseReplay(text, path, out);
}

void fillStore(const Replay& replay, SavedState& store) {
    // Emptied first, so keys that the recorded run did not start with cannot influence the replay.
    store.deleteAll();
    for (const SavedState::Item& it : replay.store) {
        if (it.type == 'i') store.setInt(it.key, it.i);
        else if (it.type == 'f') store.setFloat(it.key, it.f);
        else store.setString(it.key, it.s);
    }
}

// f must be below frames.size(), which is not checked here. Frames have to be applied in rising
// order, because nextScript only moves forward.
Status applyReplayFrame(World& world, const Replay& replay, size_t f, size_t& nextScript) {
    const Replay::Frame& fr = replay.frames[f];
    Input& in = world.input();
    for (size_t i = fr.firstEvent; i < fr.firstEvent + fr.eventCount; ++i) {
        const ReplayEvent& e = replay.events[i];
        switch (e.kind) {
            case ReplayEvent::Kind::Key: in.queueKey(e.key, e.down); break;
            case ReplayEvent::Kind::Touch: in.queueTouch(e.id, e.phase, e.pos); break;
            case ReplayEvent::Kind::MouseMove: in.queueMouseMove(e.pos); break;
            case ReplayEvent::Kind::MouseButton: in.queueMouseButton(e.id, e.down); break;
            case ReplayEvent::Kind::Wheel: in.queueWheel(e.pos.x); break;
            case ReplayEvent::Kind::Look: in.queueLook(e.pos); break;
            case ReplayEvent::Kind::Focus:
                // Losing focus lets go of what is held down; gaining it is kept in the replay but
                // changes nothing here.
                if (!e.down) in.releaseAll();
                break;
            case ReplayEvent::Kind::Screen:
                // The size goes straight into the world's settings instead of the input queue.
                world.settings().screenWidth = static_cast<int>(e.pos.x);
                world.settings().screenHeight = static_cast<int>(e.pos.y);
                break;
            // Script events of one frame share the same time, so the first one reached fires them
            // all, and later ones find nextScript already past them. A failure stops the frame
            // with its remaining events unapplied.
            case ReplayEvent::Kind::Script: {
                // Script events are in frame order: everything due by this frame fires here.
                if (Status s = applyDueEvents(world, replay.script, nextScript, static_cast<double>(f)); !s) return s;
                break;
            }
        }
    }
    return Status::ok();
}

}  // namespace hs
