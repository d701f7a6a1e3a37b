#pragma once
// SDL's touch, mouse and keyboard events become the engine's input: touches with small finger
// ids and pixel positions from the bottom-left corner, the mouse as pointer, keys by position on
// the keyboard (so WASD works in any layout), the wheel in steps. The mouse can be captured for
// looking: while the right button is held, or after a click on a view surface until Escape; then
// its movement is look movement and it presses nothing.
#include <SDL2/SDL_events.h>

#include <array>
#include <functional>

#include "platform/input/input.h"

namespace hs {

class InputTranslator {
  public:
    /// The window's size in SDL's window coordinates and its drawable size in pixels.
    void setViewport(int windowW, int windowH, int pixelW, int pixelH);
    /// Takes a press before the engine sees it (the HUD's open drop-down lists); a claimed
    /// pointer's later moves and its release are dropped too.
    void setPressClaimer(std::function<bool(Vec2 screen)> claimer) {
        claimer_ = std::move(claimer);
    }
    /// Tells whether a screen point is on a view surface (a click there captures the mouse).
    void setLookSurfaceTest(std::function<bool(Vec2 screen)> test) { lookSurface_ = std::move(test); }
    /// Queues what an SDL event carries; false for events that are not input.
    bool translate(const SDL_Event& e, Input& in);
    /// Forgets every finger and claim (the window lost focus; Input::releaseAll ends the touches).
    void reset();
    /// The engine key for a key position, Key::None for keys the game does not use.
    static Key keyOf(SDL_Scancode sc);
    /// Fingers held now.
    int fingersDown() const;

    enum class Capture { None, Held, Locked };
    /// Whether the mouse is captured for looking (the window hides and holds the cursor then).
    Capture capture() const { return capture_; }
    /// Ends a capture (a panel covered the view).
    void releaseCapture() { capture_ = Capture::None; }
    /// Look movement per pixel of mouse movement, in the units a finger's drag gives.
    static constexpr float kMouseLookScale = 0.12f;

  private:
    struct Finger {
        bool used = false;
        bool claimed = false;
        SDL_TouchID touch = 0;
        SDL_FingerID id = 0;
    };
    int fingerIndex(SDL_TouchID touch, SDL_FingerID id) const;
    Vec2 touchPixels(float x, float y) const;
    Vec2 mousePixels(int x, int y) const;

    std::array<Finger, Input::kMaxTouches> fingers_{};
    std::function<bool(Vec2)> claimer_;
    std::function<bool(Vec2)> lookSurface_;
    bool mouseClaimed_ = false;
    bool lockClick_ = false;  // the left press that captured the mouse: its release is dropped
    Capture capture_ = Capture::None;
    float windowW_ = 1.0f, windowH_ = 1.0f, pixelW_ = 1.0f, pixelH_ = 1.0f;
};

}  // namespace hs
