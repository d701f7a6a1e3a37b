#pragma once
// The input state of one frame: touches with finger id, phase and movement, the pointer (mouse)
// and keys. Events are queued between frames (by the window or a script) and take effect together
// at the start of the next frame. Screen points are pixels from the bottom-left corner, y up.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace hs {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};
};

enum class Key : uint8_t {
    None, W, A, S, D, Q, E, R, F, Up, Down, Left, Right, Space, LeftShift, Escape, Tab, Return,
    Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,  // the digit row, named "1" to "9"
    Count
};
Key keyFromName(std::string_view name);
const char* keyName(Key k);

class InputRecorder;

class Input {
public:
    static constexpr int kMaxTouches = 10;

    Input();

    // Raw events, applied at the next beginFrame.
    void queueKey(Key k, bool down);
    void queueTouch(int fingerId, TouchPhase phase, Vec2 position);
    void queueMouseMove(Vec2 position);
    void queueMouseButton(int button, bool down);
    /// Wheel steps (positive away from the player).
    void queueWheel(float steps);
    /// Movement of a pointer held for looking (the mouse while it is captured), in pixels, y up.
    void queueLook(Vec2 delta);
    /// Drops everything held (the window lost focus); the next frame reports focusLost().
    void releaseAll();

    /// Everything queued from now on is also shown to `recorder` (not owned; nullptr: none).
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    InputRecorder* recorder() const { return recorder_; }

    /// Applies queued events; called by the world at the start of a frame.
    void beginFrame();

    int touchCount() const { return touchCount_; }
    const Touch& touch(int i) const { return touches_[static_cast<size_t>(i)]; }
    /// The touch with this finger id, or nullptr.
    const Touch* touchById(int fingerId) const;

    bool key(Key k) const { return held_[idx(k)]; }
    bool keyDown(Key k) const { return down_[idx(k)]; }
    bool keyUp(Key k) const { return up_[idx(k)]; }

    Vec2 mousePosition() const { return mouse_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    bool mouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[static_cast<size_t>(b)]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[static_cast<size_t>(b)]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[static_cast<size_t>(b)]; }
    /// Wheel steps of this frame.
    float wheel() const { return wheel_; }
    /// Look movement of this frame (see queueLook).
    Vec2 lookDelta() const { return look_; }
    /// The window lost the focus just before this frame (see releaseAll).
    bool focusLost() const { return focusLost_; }

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    enum class EvType : uint8_t { Key, Touch, MouseMove, MouseButton, Wheel, Look, FocusLost };
    struct Event {
        EvType type;
        Key key;
        bool down;
        int id;
        TouchPhase phase;
        Vec2 pos;
    };
    Touch* findTouch(int fingerId);

    std::vector<Event> queue_;
    std::vector<Event> carry_;
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vec2 mouse_{0.0f};
    Vec2 mouseDelta_{0.0f};
    float wheel_ = 0.0f;
    Vec2 look_{0.0f};
    bool focusLost_ = false;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace hs
