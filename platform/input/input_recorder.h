#pragma once
// What reached the engine's input, frame by frame, for replays: keys, touches with finger ids,
// mouse moves and buttons, focus loss, screen size changes, the script's pointer events and calls,
// and each frame's time step. The last 60 seconds stay in a fixed ring at all times (nothing is
// allocated once recording runs), so a crash or a debug key can write them out; with a file open
// everything is also written there as it happens.
//
// A replay file is JSON lines: a header {"replay": 1, "seed", "scene", "store": [[key, type,
// value]...], "partial"}, then each frame's events ({"key"}, {"touch"}, {"mouse"}, {"button"},
// {"focus"}, {"screen"}, {"script": line}) followed by its {"dt"} line.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/status.h"
#include "platform/input/input.h"

namespace hs {

class SavedState;
struct ScriptEvent;

class InputRecorder {
  public:
    /// 60 s at 60 frames a second with up to eight events in each frame.
    static constexpr size_t kRingEntries = 60 * 60 * 9;
    static constexpr double kRingSeconds = 60.0;

    /// The run's seed, scene and the store's starting contents (sorted by key) go in the header.
    /// `ads`: the local advertising stand-in serves placeholders in this run, so a replay does too.
    InputRecorder(unsigned long long seed, const std::string& scene, const SavedState* store, bool ads = false);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Writes the header and, from now on, every event and frame to `path`.
    Status openFile(const std::string& path);
    /// Finishes the file (flushes and closes it); false when a write failed.
    bool closeFile();

    void key(Key k, bool down);
    void touch(int fingerId, TouchPhase phase, Vec2 position);
    void mouseMove(Vec2 position);
    void mouseButton(int button, bool down);
    void wheel(float steps);
    /// Look movement of a captured mouse.
    void look(Vec2 delta);
    void focus(bool gained);
    /// Records the size when it differs from the last one recorded.
    void screen(int width, int height);
    /// A script's pointer event or call (kept by reference: the script outlives the recording).
    void script(const ScriptEvent& e);
    /// Ends the frame that ran on time step `dt`.
    void endFrame(float dt);

    /// Writes the ring (the last 60 s) as a replay file; false when it cannot be written.
    bool writeRing(const std::string& path) const;
    /// As writeRing, with only calls safe in a signal handler (open, write, close).
    bool writeRingFromSignal(const char* path) const;

  private:
    enum class Kind : uint8_t { Frame, Key, Touch, MouseMove, MouseButton, Wheel, Look, Focus, Screen, Script };
    struct Entry {
        Kind kind = Kind::Frame;
        Key key = Key::None;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        int32_t id = 0;
        Vec2 pos{0.0f};
        float dt = 0.0f;
        const ScriptEvent* script = nullptr;
    };
    void add(const Entry& e);
    /// Formats one entry as its line into buf (size n); returns the length.
    static int format(const Entry& e, char* buf, size_t n);
    /// How many of the newest ring entries cover the last 60 s; partial: older input was lost.
    size_t ringKept(bool& partial) const;
    template <class Write>
    bool writeRingWith(Write&& write) const;

    std::string header_;         // without its closing "partial" field
    std::array<Entry, kRingEntries>* ring_;  // allocated once
    size_t head_ = 0;            // next slot
    size_t count_ = 0;
    bool wrapped_ = false;       // input older than the ring was dropped
    int width_ = -1, height_ = -1;
    std::FILE* file_ = nullptr;
    bool fileOk_ = true;
};

}  // namespace hs
