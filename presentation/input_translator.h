#pragma once
// SDL's touch, mouse and keyboard events become the engine's input: touches with small finger
// ids and pixel positions from the bottom-left corner, the mouse as pointer, keys by position on
// the keyboard (so WASD works in any layout).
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
    /// Queues what an SDL event carries; false for events that are not input.
    bool translate(const SDL_Event& e, Input& in);
    /// Forgets every finger and claim (the window lost focus; Input::releaseAll ends the touches).
    void reset();
    /// The engine key for a key position, Key::None for keys the game does not use.
    static Key keyOf(SDL_Scancode sc);
    /// Fingers held now.
    int fingersDown() const;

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
    bool mouseClaimed_ = false;
    float windowW_ = 1.0f, windowH_ = 1.0f, pixelW_ = 1.0f, pixelH_ = 1.0f;
};

}  // namespace hs
