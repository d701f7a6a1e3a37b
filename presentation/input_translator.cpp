/*
 * Turns one SDL event at a time into queued engine input, keeping between events what it needs to
 * pair a press with its release. translate is the entry: it looks up the finger's slot or the
 * mouse's capture state, converts positions with the sizes given to setViewport, and queues the
 * result or drops it. The claimer is asked at the press, and its answer holds until the release.
 * setViewport has to run before positions mean anything, since the sizes start at 1.
 */
#include "presentation/input_translator.h"

#include <SDL2/SDL_touch.h>

namespace hs {

// Sizes of zero or less are replaced, so mousePixels and the look scaling have no zero divisor: a
// window size becomes 1 and a drawable size falls back to the window's. A window of 800x600 with a
// drawable of 0x0 gets one pixel per window unit.
void InputTranslator::setViewport(int windowW, int windowH, int pixelW, int pixelH) {
    windowW_ = windowW > 0 ? static_cast<float>(windowW) : 1.0f;
    windowH_ = windowH > 0 ? static_cast<float>(windowH) : 1.0f;
    pixelW_ = pixelW > 0 ? static_cast<float>(pixelW) : windowW_;
    pixelH_ = pixelH > 0 ? static_cast<float>(pixelH) : windowH_;
}

Key InputTranslator::keyOf(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_F:
            return Key::F;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button: the pause screen, as Escape opens it
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_5:
        case SDL_SCANCODE_6:
        case SDL_SCANCODE_7:
        case SDL_SCANCODE_8:
        case SDL_SCANCODE_9:
            // Both enums must list these digits in one unbroken rising row: SDL_SCANCODE_4 is 3
            // past SDL_SCANCODE_1, so it gives the key 3 past Num1. SDL places 0 after 9, so it
            // would not fit this sum.
            return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
        default:
            return Key::None;
    }
}

// A finger is known by both ids together, since two touch devices may use the same finger id. Free
// slots are skipped, as their ids of 0 could match a real finger.
int InputTranslator::fingerIndex(SDL_TouchID touch, SDL_FingerID id) const {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].touch == touch && fingers_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int InputTranslator::fingersDown() const {
    int n = 0;
    for (const Finger& f : fingers_) n += f.used ? 1 : 0;
    return n;
}

// SDL gives touch points as fractions of the window from its top-left corner.
Vec2 InputTranslator::touchPixels(float x, float y) const {
    // y is turned over for a bottom-left origin: with 1200 pixel rows, y = 0.25 becomes 900.
    return Vec2(x * pixelW_, (1.0f - y) * pixelH_);
}

// The half added takes the middle of a window unit, so the turned-over y stays inside the picture
// at both ends. With a 600-high window on 1200 pixels, y = 0 gives 1199 and y = 599 gives 1.
Vec2 InputTranslator::mousePixels(int x, int y) const {
    const float sx = pixelW_ / windowW_, sy = pixelH_ / windowH_;
    return Vec2((static_cast<float>(x) + 0.5f) * sx, pixelH_ - (static_cast<float>(y) + 0.5f) * sy);
}

// The callbacks and viewport sizes stay. A later move or release of a forgotten finger finds no
// slot in fingerIndex and is dropped.
void InputTranslator::reset() {
    fingers_.fill(Finger{});
    mouseClaimed_ = false;
    lockClick_ = false;
    capture_ = Capture::None;
}

bool InputTranslator::translate(const SDL_Event& e, Input& in) {
    switch (e.type) {
        case SDL_FINGERDOWN: {
            // A repeated press of a finger already held would take a second slot, and one of the
            // two would stay used after the release.
            if (fingerIndex(e.tfinger.touchId, e.tfinger.fingerId) >= 0) return true;
            // The engine's finger ids are small and reused, like a phone's: the lowest free one.
            for (size_t i = 0; i < fingers_.size(); ++i) {
                if (fingers_[i].used) continue;
                const Vec2 p = touchPixels(e.tfinger.x, e.tfinger.y);
                fingers_[i] =
                    Finger{true, claimer_ && claimer_(p), e.tfinger.touchId, e.tfinger.fingerId};
                if (!fingers_[i].claimed) in.queueTouch(static_cast<int>(i), TouchPhase::Began, p);
                return true;
            }
            return true;  // more fingers than the engine tracks: the extra ones are ignored
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int i = fingerIndex(e.tfinger.touchId, e.tfinger.fingerId);
            if (i < 0) return true;
            Finger& f = fingers_[static_cast<size_t>(i)];
            const bool up = e.type == SDL_FINGERUP;
            if (!f.claimed)
                in.queueTouch(i, up ? TouchPhase::Ended : TouchPhase::Moved,
                              touchPixels(e.tfinger.x, e.tfinger.y));
            // The slot is freed after the queueing above, which still needs the claim; the next
            // new finger can then take this number again.
            if (up) f = Finger{};
            return true;
        }
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; the fingers are handled above, so these
            // would count a press twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (capture_ != Capture::None) {
                // Window coordinates to pixels, y up, and to the size of a finger's drag.
                const float sx = pixelW_ / windowW_, sy = pixelH_ / windowH_;
                in.queueLook(Vec2(static_cast<float>(e.motion.xrel) * sx,
                                  -static_cast<float>(e.motion.yrel) * sy) *
                             kMouseLookScale);
                return true;
            }
            in.queueMouseMove(mousePixels(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (steps != 0) in.queueWheel(static_cast<float>(steps));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // The engine numbers buttons 0 left, 1 right, 2 middle.
            int b = -1;
            if (e.button.button == SDL_BUTTON_LEFT)
                b = 0;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                b = 1;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                b = 2;
            if (b < 0) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (b == 1 && capture_ != Capture::Locked) {
                // The right button looks while it is held; the engine sees it still.
                capture_ = down ? Capture::Held : Capture::None;
                in.queueMouseButton(b, down);
                return true;
            }
            // The second test covers a capture that ended, by Escape or releaseCapture, while the
            // left button was still down: lockClick_ outlives the capture, so the release stays
            // hidden from the engine, which saw no press.
            if (capture_ != Capture::None || (b == 0 && !down && lockClick_)) {
                // A captured mouse presses nothing, and the click that captured it is not one.
                if (b == 0 && !down) lockClick_ = false;
                return true;
            }
            const Vec2 p = mousePixels(e.button.x, e.button.y);
            if (b == 0 && down && lookSurface_ && lookSurface_(p)) {
                capture_ = Capture::Locked;
                lockClick_ = true;
                return true;
            }
            // The pointer is moved first so that the press or release that follows lands where the
            // event happened, even when no motion event came before it.
            in.queueMouseMove(p);
            if (b == 0 && down) mouseClaimed_ = claimer_ && claimer_(p);
            if (b == 0 && mouseClaimed_) {
                if (!down) mouseClaimed_ = false;
                return true;
            }
            in.queueMouseButton(b, down);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            const Key k = keyOf(e.key.keysym.scancode);
            if (k == Key::Escape && capture_ == Capture::Locked) {
                // Escape frees the mouse first; only the next one reaches the game.
                if (e.type == SDL_KEYDOWN) capture_ = Capture::None;
                return true;
            }
            if (k != Key::None) in.queueKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace hs
