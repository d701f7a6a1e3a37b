/*
 * Builds the worlds the player tests run in and turns screen layout into touch points. start()
 * loads the JSON text that playerScene() puts together, while loadStory() loads the scene named
 * "story"; both then run frames, so the objects have taken their first steps before a test reads
 * them. One of the two has to come before the other helpers, which look up live objects.
 * stickPoint() and centreOf() read the laid-out rectangles, so touches follow the layout and not
 * fixed pixels.
 */
#include "tests/player/player_world.h"

#include "core/saved_keys.h"

#include <cmath>

namespace hs::test {

// With x first and z second, +Z gives 0, +X gives 90 and -X gives -90. The result jumps between
// 180 and -180 at -Z, so a difference of two yaws is plain only while both stay on one side of
// that direction.
float yawOf(const Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

std::string playerScene(const std::string& extra) {
    // The text ends after the canvas with the object list still open, which leaves room for extra
    // objects before the closing brackets.
    std::string s = R"({"objects": [
  {"name": "Ground", "components": [
    {"class": "BoxCollider", "size": [200, 1, 200], "center": [0, -0.5, 0]}]},
  {"name": "Player", "tag": "Player", "layer": 2, "components": [
    {"class": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
    {"class": "PlayerInput"},
    {"class": "ControlInputs"},
    {"class": "FirstPersonController", "touch_panel": "/Canvas/LookPanel", "GroundedRadius": 0.4,
     "CameraTarget": "/Player/CameraTarget", "stepsAudio": ["step1", "step2", "step3"],
     "audioSource": "/Player", "anim_camera": "/Player/CameraTarget"},
    {"class": "AudioSource"}],
   "children": [
    {"name": "Body", "tag": "Player1", "layer": 2, "components": [
      {"class": "CapsuleCollider", "isTrigger": true, "radius": 0.5, "height": 1.8,
       "center": [0, 0.9, 0]}]},
    {"name": "CameraTarget", "position": [0, 1.6, 0], "components": [{"class": "Animator"}]}]},
  {"name": "Canvas", "components": [
    {"class": "Canvas"}, {"class": "UIRect"},
    {"class": "UICanvasControllerInput", "controlInputs": "/Player"}],
   "children": [
    {"name": "LookPanel", "components": [
      {"class": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"class": "Image", "color": [1, 1, 1, 0]},
      {"class": "TouchField", "cont": "/Canvas"}]},
    {"name": "MoveStick", "components": [
      {"class": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [250, 330], "sizeDelta": [320, 320]},
      {"class": "Image"},
      {"class": "UIVirtualJoystick", "containerRect": "/Canvas/MoveStick",
       "handleRect": "/Canvas/MoveStick/Knob", "joystickRange": 90,
       "joystickOutputEvent": [{"target": "/Canvas", "class": "UICanvasControllerInput", "op": "VirtualMoveInput"}]}],
     "children": [{"name": "Knob", "components": [
       {"class": "UIRect", "sizeDelta": [140, 140]}, {"class": "Image", "raycastTarget": false}]}]},
    {"name": "Sprint", "components": [
      {"class": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-290, 450], "sizeDelta": [200, 200]},
      {"class": "Image"},
      {"class": "UIVirtualButton", "buttonStateOutputEvent": [
        {"target": "/Canvas", "class": "UICanvasControllerInput", "op": "VirtualSprintHold"}]},
      {"class": "Stamina", "speed_Stamina": 0.1, "reload_speed_Stamina": 0.05,
       "aud": "/Canvas/Sprint", "timerImage": "/Canvas/Bar"},
      {"class": "rotateRunning"},
      {"class": "AudioSource", "clip": "breath"}]},
    {"name": "Bar", "components": [
      {"class": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-290, 665], "sizeDelta": [200, 30]},
      {"class": "Image", "fillMethod": 1, "raycastTarget": false}]},
    {"name": "Jump", "components": [
      {"class": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-60, 450], "sizeDelta": [200, 200]},
      {"class": "Image"},
      {"class": "UIVirtualButton", "buttonStateOutputEvent": [
        {"target": "/Canvas", "class": "UICanvasControllerInput", "op": "VirtualJumpInput"}]}]},
    {"name": "LookStick", "components": [
      {"class": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0],
       "anchoredPosition": [-180, 800], "sizeDelta": [240, 240]},
      {"class": "Image"},
      {"class": "UIVirtualJoystickLook", "containerRect": "/Canvas/LookStick",
       "handleRect": "/Canvas/LookStick/Knob", "joystickRange": 70, "touch": "/Canvas/LookPanel",
       "joystickOutputEvent": [{"target": "/Canvas", "class": "UICanvasControllerInput", "op": "VirtualLookInput"}]}],
     "children": [{"name": "Knob", "components": [
       {"class": "UIRect", "sizeDelta": [100, 100]}, {"class": "Image", "raycastTarget": false}]}]}
   ]})";
    // JSON allows no trailing comma, so the comma goes in only when objects follow it.
    if (!extra.empty()) s += ",\n" + extra;
    s += "\n]}";
    return s;
}

void PlayerWorld::start(const std::string& extra) {
    const Status s = load(playerScene(extra));
    // A failed ASSERT leaves this function alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(s) << s.message();
    runFrames(1);
}

Vec2 PlayerWorld::stickPoint(const char* area, Vec2 value) const {
    const Rect r = at<UIRect>(area)->screenRect();
    // The area spans 2.5 stick values, so a value of 1 lies 0.4 of the size from the centre. On a
    // stick 320 pixels high, (0, 1) is 128 pixels from the centre along y.
    return r.center() + value / 2.5f * r.size();
}

void StoryPlayerWorld::loadStory() {
    // A degree of view a pixel of drag: the options panel would otherwise store its own 0.4.
    store->setFloat(keys::kSens0, 1.0f);
    const Status s = loadScene("story");
    ASSERT_TRUE(s) << s.message();
    runFrames(10);
}

void StoryPlayerWorld::placeAt(Vec3 p, float yaw) {
    // The player jumps to the place, and the frames afterwards let the ground check and the view
    // catch up. Input is not cleared, so a stick still held moves the player on during them.
    body().setPosition(p);
    body().setRotation(quatFromEuler(Vec3(0.0f, yaw, 0.0f)));
    runFrames(10);
}

// Fits the story's HUD alone: the small scene keeps its controls directly under /Canvas.
std::string StoryPlayerWorld::control(const char* name) {
    return std::string("/Canvas/Hud/Controls/") + name;
}

Vec2 PlayerWorld::centreOf(const char* element) const {
    // The middle of the rectangle, not the pivot, which for the small scene's sprint button is a
    // bottom corner.
    return at<UIRect>(element)->screenRect().center();
}

}  // namespace hs::test
