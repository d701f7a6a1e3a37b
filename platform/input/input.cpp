/*
 * Turns raw input events into a per-frame snapshot of keys, mouse and touches. The queue functions
 * append to queue_ and show the event to a recorder if one is set; nothing a reader can query
 * changes until beginFrame. That call clears the one-frame values, drops finished touches, then
 * replays the queue in arrival order over the held state. releaseAll discards what is queued and
 * puts releases in its place, so they take the same path.
 */
#include "platform/input/input.h"

#include "platform/input/input_recorder.h"

namespace hs {

namespace {
// Indexed by the Key value, so the order must match the enum; the assert below compares only the
// counts.
constexpr const char* kKeyNames[] = {"None", "W", "A", "S", "D", "Q", "E", "R", "F", "Up", "Down",
                                     "Left", "Right", "Space", "LeftShift", "Escape", "Tab", "Return",
                                     "1", "2", "3", "4", "5", "6", "7", "8", "9"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

// Exact, case-sensitive match; an unknown name gives Key::None, which is why the search can start
// at 1.
Key keyFromName(std::string_view name) {
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::None;
}

// k must be below Key::Count, since it indexes the table unchecked.
const char* keyName(Key k) { return kKeyNames[static_cast<size_t>(k)]; }

Input::Input() {
    queue_.reserve(64);
    carry_.reserve(16);
}

void Input::queueKey(Key k, bool down) {
    // Count would index past the key arrays in beginFrame, so neither value reaches the queue or
    // the recorder.
    if (k == Key::None || k == Key::Count) return;
    if (recorder_) recorder_->key(k, down);
    queue_.push_back({EvType::Key, k, down, 0, TouchPhase::Began, {}});
}
void Input::queueTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (recorder_) recorder_->touch(fingerId, phase, position);
    queue_.push_back({EvType::Touch, Key::None, false, fingerId, phase, position});
}
void Input::queueMouseMove(Vec2 position) {
    if (recorder_) recorder_->mouseMove(position);
    queue_.push_back({EvType::MouseMove, Key::None, false, 0, TouchPhase::Moved, position});
}
void Input::queueMouseButton(int button, bool down) {
    // beginFrame indexes its three-button arrays with this number unchecked.
    if (button < 0 || button > 2) return;
    if (recorder_) recorder_->mouseButton(button, down);
    queue_.push_back({EvType::MouseButton, Key::None, down, button, TouchPhase::Began, {}});
}

void Input::queueWheel(float steps) {
    if (recorder_) recorder_->wheel(steps);
    // The step count travels in pos.x.
    queue_.push_back({EvType::Wheel, Key::None, false, 0, TouchPhase::Began, Vec2(steps, 0.0f)});
}
void Input::queueLook(Vec2 delta) {
    if (recorder_) recorder_->look(delta);
    queue_.push_back({EvType::Look, Key::None, false, 0, TouchPhase::Began, delta});
}

void Input::releaseAll() {
    // Recorded as the focus loss itself: a replay calls this again, which queues the same releases.
    InputRecorder* recorder = recorder_;
    if (recorder) recorder->focus(false);
    // Detached so that queueMouseButton below does not record releases which the focus event
    // already stands for.
    recorder_ = nullptr;
    // A press still waiting here is not in held_ yet, so it would get no release below and stay
    // held.
    queue_.clear();
    queue_.push_back({EvType::FocusLost, Key::None, false, 0, TouchPhase::Began, {}});
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) queue_.push_back({EvType::Key, static_cast<Key>(i), false, 0, TouchPhase::Began, {}});
    for (int b = 0; b < 3; ++b)
        if (mouseHeld_[static_cast<size_t>(b)]) queueMouseButton(b, false);
    // Touches that had already ended are listed too; beginFrame removes them first and then
    // ignores their cancel.
    for (int i = 0; i < touchCount_; ++i)
        queue_.push_back({EvType::Touch, Key::None, false, touches_[static_cast<size_t>(i)].fingerId,
                          TouchPhase::Canceled, touches_[static_cast<size_t>(i)].position});
    recorder_ = recorder;
}

Touch* Input::findTouch(int fingerId) {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[static_cast<size_t>(i)].fingerId == fingerId) return &touches_[static_cast<size_t>(i)];
    return nullptr;
}

const Touch* Input::touchById(int fingerId) const {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[static_cast<size_t>(i)].fingerId == fingerId) return &touches_[static_cast<size_t>(i)];
    return nullptr;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseDelta_ = Vec2(0.0f);
    wheel_ = 0.0f;
    look_ = Vec2(0.0f);
    focusLost_ = false;
    // Touches that ended last frame are gone; the rest stand still until an event moves them.
    int w = 0;
    // Compacts in place, keeping order: with fingers 4 (ended), 7 and 9, the last two move to
    // slots 0 and 1.
    for (int i = 0; i < touchCount_; ++i) {
        Touch t = touches_[static_cast<size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
        touches_[static_cast<size_t>(w++)] = t;
    }
    touchCount_ = w;

    // A touch that begins and ends between two frames is seen as begun in this frame and ended in
    // the next, so nothing reading phases misses it.
    std::swap(queue_, carry_);
    // From here queue_ takes only events put off to the next frame, while the loop walks carry_.
    queue_.clear();
    for (const Event& e : carry_) {
        switch (e.type) {
            case EvType::Key: {
                const size_t k = idx(e.key);
                // Edges are set only on a change, so a repeated press gives no second keyDown. A
                // press and release in one frame leave down_ and up_ both true and held_ false.
                if (e.down && !held_[k]) down_[k] = true;
                if (!e.down && held_[k]) up_[k] = true;
                held_[k] = e.down;
                break;
            }
            case EvType::MouseMove:
                // Moves add up: from x 10 to 15 to 12 gives a delta of 2.
                mouseDelta_ += e.pos - mouse_;
                mouse_ = e.pos;
                break;
            case EvType::Wheel:
                wheel_ += e.pos.x;
                break;
            case EvType::Look:
                look_ += e.pos;
                break;
            case EvType::FocusLost:
                focusLost_ = true;
                break;
            case EvType::MouseButton: {
                const size_t b = static_cast<size_t>(e.id);
                if (e.down && !mouseHeld_[b]) mouseDown_[b] = true;
                if (!e.down && mouseHeld_[b]) mouseUp_[b] = true;
                mouseHeld_[b] = e.down;
                break;
            }
            case EvType::Touch: {
                Touch* t = findTouch(e.id);
                if (e.phase == TouchPhase::Began) {
                    // A finger already down, or one beyond kMaxTouches, is ignored; later events
                    // of an untracked finger are dropped below.
                    if (t || touchCount_ == kMaxTouches) break;
                    Touch& n = touches_[static_cast<size_t>(touchCount_++)];
                    n = Touch{e.id, TouchPhase::Began, e.pos, Vec2(0.0f)};
                } else if (!t) {
                    break;
                } else if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    // A touch that begins and moves in one frame still reads as Began, with the
                    // movement in its delta.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                } else if (t->phase == TouchPhase::Began) {
                    queue_.push_back(e);  // ends next frame
                } else {
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    t->phase = e.phase;
                }
                break;
            }
        }
    }
    carry_.clear();
}

}  // namespace hs
