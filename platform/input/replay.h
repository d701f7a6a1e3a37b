#pragma once
// Reading a replay file (written by InputRecorder) and playing it back frame by frame: the same
// seed, scene, store contents, input and time steps give the same state as the recorded run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/status.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/store/saved_state.h"

namespace hs {

class World;

struct ReplayEvent {
    enum class Kind : uint8_t { Key, Touch, MouseMove, MouseButton, Wheel, Look, Focus, Screen, Script };
    Kind kind = Kind::Key;
    Key key = Key::None;
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;  // finger id, mouse button, or the script event's index
    Vec2 pos{0.0f};  // screen size for Kind::Screen
};

struct Replay {
    unsigned long long seed = 0;
    std::string scene;
    std::vector<SavedState::Item> store;
    bool partial = false;  // only the last minute of a longer run
    bool ads = false;      // the run showed the advertising placeholders
    struct Frame {
        float dt = 0.0f;
        size_t firstEvent = 0;
        size_t eventCount = 0;
    };
    std::vector<Frame> frames;
    std::vector<ReplayEvent> events;
    InputScript script;  // the pointer events and calls, each at its frame's index as its time
};

/// Parses a replay; component classes must be registered (calls are checked against them). A bad
/// line is refused with the file, the line number and what is wrong.
Status parseReplay(const std::string& text, const std::string& file, Replay& out);
/// Reads and parses a replay file.
Status readReplay(const std::string& path, Replay& out);

/// Puts the store's recorded contents into `store` (after removing what it held).
void fillStore(const Replay& replay, SavedState& store);
/// Gives the world frame `f`'s events (before that frame runs); `nextScript` walks the script.
Status applyReplayFrame(World& world, const Replay& replay, size_t f, size_t& nextScript);

}  // namespace hs
