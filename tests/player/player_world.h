#pragma once
// A small world for the player's control: flat ground, the player with its mover, input state
// and controller, and a canvas with the view-drag panel, the move stick, the jump and sprint
// buttons with the stamina bar, and the aiming look stick, laid out as in the story scene.
#include <string>

#include "platform/ui/ui_rect.h"
#include "player/control_inputs.h"
#include "player/first_person_controller.h"
#include "player/stamina.h"
#include "player/touch_field.h"
#include "tests/support/game_world.h"

namespace hs::test {

/// Degrees from +Z towards +X of a transform's forward direction.
float yawOf(const Transform& t);

/// The small scene with `extra` objects added after the player's (a JSON list's inner part).
std::string playerScene(const std::string& extra = "");

class PlayerWorld : public GameWorld {
  protected:
    /// Loads the small scene and runs the first frame (the start steps).
    void start(const std::string& extra = "");

    FirstPersonController& fpc() const { return *FirstPersonController::instance; }
    ControlInputs& input() const { return *at<ControlInputs>("/Player"); }
    TouchField& panel() const { return *TouchField::instance; }
    Stamina& stamina() const { return *Stamina::instance; }
    Transform& body() const { return obj("/Player")->transform(); }

    /// The screen point of a stick's area that gives the stick value `value`.
    Vec2 stickPoint(const char* area, Vec2 value) const;
    /// The centre of a control on the screen.
    Vec2 centreOf(const char* element) const;

    void fingerDown(int finger, Vec2 at) {
        world.input().queueTouch(finger, TouchPhase::Began, at);
    }
    void fingerMove(int finger, Vec2 to) {
        world.input().queueTouch(finger, TouchPhase::Moved, to);
    }
    void fingerUp(int finger, Vec2 at) { world.input().queueTouch(finger, TouchPhase::Ended, at); }
};

/// The story scene as the game loads it, with the player's controls in its HUD.
class StoryPlayerWorld : public PlayerWorld {
  protected:
    /// Loads the story and lets it settle for ten frames.
    void loadStory();
    /// Puts the player at a point facing `yaw` degrees from +Z towards +X.
    void placeAt(Vec3 p, float yaw);
    static std::string control(const char* name);
    Rect screenRectOf(const std::string& path) const { return at<UIRect>(path)->screenRect(); }
    /// The screen point of the move stick that gives the stick value `value`.
    Vec2 stick(Vec2 value) const { return stickPoint(control("MoveStick").c_str(), value); }
};

}  // namespace hs::test
