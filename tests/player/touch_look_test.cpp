// Touch look: the view-drag panel's samples, the two sticks, the stand-alone drag-to-look pair,
// and the control scheme that stays put on phones.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

#include "platform/ui/ui_rect.h"
#include "player/camera_controller.h"
#include "player/camera_controller_panel.h"
#include "player/player_input.h"
#include "player/ui_virtual_joystick.h"
#include "tests/player/player_world.h"

namespace hs::test {
namespace {

// Puts fingers, keys and the mouse on the player's touch controls a frame at a time and checks
// what reaches the shared player input, the stick knobs and the turned transforms. Each test
// starts from the scene in kPair, and queued events take effect in the runFrames call that follows
// them. The pair's canvas sorts above the game's, so tests that are not about the pair can switch
// it off to keep its panel from taking their touches. The rest check the pair itself, or use the
// look stick with the pair left on.
class TouchLook : public PlayerWorld {
  protected:
    // A failed assertion inside start() returns from start() alone; the wrapper ends SetUp too, so
    // no test body runs on a half-built scene.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(kPair)); }

    // The drag-to-look pair on a canvas of its own above the game's: its panel covers the left
    // half of the screen and holds a badge in its middle.
    static constexpr const char* kPair = R"(
  {"name": "PairCanvas", "components": [{"class": "Canvas", "sortingOrder": 5}, {"class": "UIRect"}],
   "children": [{"name": "Panel", "components": [
       {"class": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
       {"class": "Image"}, {"class": "CameraControllerPanel"}],
     "children": [{"name": "Badge", "components": [
       {"class": "UIRect", "sizeDelta": [100, 100]}, {"class": "Image"}]}]}]},
  {"name": "Turner"},
  {"name": "Rig", "components": [{"class": "CameraController", "player": "/Turner",
                                   "cameraControllerPanel": "/PairCanvas/Panel"}]},
  {"name": "Mobile", "active": false,
   "components": [{"class": "MobileDisableAutoSwitchControls", "playerInput": "/Player"}]})";

    CameraController& rig() const { return *at<CameraController>("/Rig"); }
    CameraControllerPanel& pairPanel() const {
        return *at<CameraControllerPanel>("/PairCanvas/Panel");
    }
    UIRect& knob(const char* stick) const {
        return *at<UIRect>((std::string(stick) + "/Knob").c_str());
    }
};

TEST_F(TouchLook, the_panel_samples_its_own_finger_by_id_and_the_mouse_for_pointer_minus_1) {
    obj("/PairCanvas")->setActive(false);
    const Vec2 touch3(700, 300), touch8(900, 400), mouse(100, 600), last(20, 30);
    fingerDown(3, touch3);  // finger ids need not match places in the list
    fingerDown(8, touch8);
    world.input().queueMouseMove(mouse);
    runFrames(1);
    ASSERT_EQ(world.input().touchCount(), 2);
    // A finger that is not down (any more) has not moved.
    const std::pair<int, Vec2> cases[] = {{-1, mouse}, {3, touch3}, {8, touch8},
                                          {0, last},   {1, last},   {5, last}};
    // With two fingers down, 0 and 1 are valid places in the touch list but not ids, so a lookup
    // by place would return a finger here instead of no movement. Id 3 gives (700, 300) - (20, 30)
    // = (680, 270), and pointer -1 gives (80, 570) from the mouse.
    for (auto [id, sample] : cases) {
        SCOPED_TRACE(id);
        panel().pressed = true;
        panel().pointerId = id;
        // Set again for each case, because the panel overwrites it with the sample it has just
        // taken.
        panel().lastPosition = last;
        runFrames(1);
        EXPECT_EQ(panel().touchOffset, sample - last);
        EXPECT_EQ(panel().lastPosition, sample);
        EXPECT_EQ(input().look, sample - last) << "written with a sample interval of 0";
    }
}

TEST_F(TouchLook, the_panel_writes_the_look_every_sample_interval_and_stops_when_released) {
    obj("/PairCanvas")->setActive(false);
    panel().timerSmooth = 0.05f;
    Vec2 p(700, 300);
    fingerDown(0, p);
    runFrames(1);
    int writes = 0;
    for (int i = 0; i < 12; ++i) {
        // Cleared before each frame, so a value other than zero afterwards proves that the panel
        // wrote in this very frame.
        input().look = Vec2(0.0f);
        p.x += 2.0f;
        fingerMove(0, p);
        runFrames(1);
        if (input().look != Vec2(0.0f)) {
            ++writes;
            // The finger moves 2 pixels a frame, so movement summed over the three-frame interval
            // would show up as 6.
            EXPECT_EQ(input().look, Vec2(2.0f, 0.0f)) << "the movement of the last frame only";
        }
    }
    EXPECT_EQ(writes, 12 / 3) << "every third frame of 1/60 s";
    fingerUp(0, p);
    runFrames(1);
    EXPECT_FALSE(panel().pressed);
    EXPECT_EQ(panel().touchOffset, Vec2(0.0f));
}

TEST_F(TouchLook, the_look_stick_sends_values_past_its_rim_while_its_knob_stays_on_it) {
    const char* stick = "/Canvas/LookStick";
    const float range = 70.0f;
    const Vec2 values[] = {Vec2(0.5f, 0.0f), Vec2(0.0f, -1.0f), Vec2(0.6f, 0.8f),
                           Vec2(2.0f, 0.0f), Vec2(-1.5f, 1.5f), Vec2(0.0f, 3.0f)};
    fingerDown(0, stickPoint(stick, Vec2(0.0f, 0.1f)));
    runFrames(1);
    // The press has to start on the stick, which then keeps the finger when it is dragged past the
    // rim. The same finger must not count as a view drag as well, or both would write the look.
    ASSERT_TRUE(panel().pressedStick);
    EXPECT_FALSE(panel().pressed);
    for (Vec2 v : values) {
        SCOPED_TRACE(::testing::Message() << v.x << ", " << v.y);
        fingerMove(0, stickPoint(stick, v));
        runFrames(1);
        EXPECT_NEAR(glm::length(input().look - v), 0.0f, 1e-4f);
        const float len = glm::length(v);
        // Only the knob is held to the rim: (2, 0) is sent as it is while the knob stops at (70,
        // 0), and (-1.5, 1.5), of length 2.12, puts it near (-49.5, 49.5). At length 1, as with
        // (0.6, 0.8), both branches agree.
        const Vec2 expectedKnob = (len > 1.0f ? v / len : v) * range;
        EXPECT_NEAR(glm::length(knob(stick).anchoredPosition - expectedKnob), 0.0f, 1e-2f);
        EXPECT_LE(glm::length(knob(stick).anchoredPosition), range + 1e-3f);
    }
    fingerUp(0, stickPoint(stick, Vec2(0.0f, 3.0f)));
    runFrames(1);
    EXPECT_FALSE(panel().pressedStick);
    EXPECT_EQ(input().look, Vec2(0.0f));
    EXPECT_EQ(knob(stick).anchoredPosition, Vec2(0.0f));
}

TEST_F(TouchLook, a_held_look_stick_turns_the_view_every_frame_until_released) {
    const char* stick = "/Canvas/LookStick";
    fingerDown(0, stickPoint(stick, Vec2(1.0f, 0.0f)));
    runFrames(1);
    // The turn per frame is the look value times RotationShoot, with no frame time in it. The
    // starting yaw is read after the press frame, so exactly ten turns follow.
    const float perFrame = input().look.x * fpc().RotationShoot;
    const float start = yawOf(body());
    runFrames(10);
    EXPECT_NEAR(yawOf(body()) - start, 10.0f * perFrame, 1e-4f);
    fingerUp(0, stickPoint(stick, Vec2(1.0f, 0.0f)));
    runFrames(1);
    // Read after the frame that handles the release, so the exact comparison covers only frames
    // with the finger gone.
    const float released = yawOf(body());
    runFrames(10);
    EXPECT_EQ(yawOf(body()), released);
}

// A finger's place on the stick as a share of its range, the stick's output settings, and the move
// expected once they are applied.
struct StickCase {
    Vec2 value;
    bool invertX, invertY;
    float multiplier;
    Vec2 sent;
};

TEST_F(TouchLook, the_move_stick_sends_its_share_of_the_area_and_recentres_on_release) {
    obj("/PairCanvas")->setActive(false);
    const char* stick = "/Canvas/MoveStick";
    auto& js = *at<UIVirtualJoystick>(stick);
    const StickCase cases[] = {
        {Vec2(0.4f, 0.8f), false, false, 1.0f, Vec2(0.4f, 0.8f)},
        {Vec2(0.4f, 0.8f), true, false, 1.0f, Vec2(-0.4f, 0.8f)},
        {Vec2(0.4f, 0.8f), false, true, 2.0f, Vec2(0.8f, -1.6f)},
        {Vec2(1.2f, -1.2f), false, false, 1.0f, Vec2(1.2f, -1.2f)},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value.x << ", " << c.value.y);
        // All three settings are written for every case, since the stick keeps them from one case
        // to the next. With the y axis inverted and a multiplier of 2, (0.4, 0.8) is sent as (0.8,
        // -1.6).
        js.invertXOutputValue = c.invertX;
        js.invertYOutputValue = c.invertY;
        js.magnitudeMultiplier = c.multiplier;
        // The finger lands directly at the place under test, so the press alone has to send the
        // value, without a drag.
        fingerDown(0, stickPoint(stick, c.value));
        runFrames(1);
        EXPECT_NEAR(glm::length(input().move - c.sent), 0.0f, 1e-4f);
        const float len = glm::length(c.value);
        const Vec2 knobAt = (len > 1.0f ? c.value / len : c.value) * js.joystickRange;
        EXPECT_NEAR(glm::length(knob(stick).anchoredPosition - knobAt), 0.0f, 1e-2f)
            << "the knob shows the place, not the inverted value";
        fingerUp(0, stickPoint(stick, c.value));
        runFrames(1);
        EXPECT_EQ(input().move, Vec2(0.0f));
        EXPECT_EQ(knob(stick).anchoredPosition, Vec2(0.0f));
    }
}

TEST_F(TouchLook, the_drag_to_look_pair_keeps_its_pitch_within_80_degrees) {
    // Sensitivity 2: each pixel of finger movement turns by 2 degrees.
    const std::pair<float, float> moves[] = {{10, -20},  {-30, 40}, {-100, 80}, {5, 70},
                                             {100, -80}, {1, -80},  {-2, -76}};
    Vec2 p(200, 300);
    fingerDown(4, p);
    runFrames(1);
    ASSERT_TRUE(pairPanel().pressed);
    EXPECT_EQ(pairPanel().fingerId, 4);
    float yaw = 0.0f;
    // Pitch falls by 2 degrees for each pixel of positive dy. From 40, a dy of -100 would reach
    // 240 and is held at 80; the next 5 pixels give 70, which shows that the excess is dropped and
    // not stored up. The lower limit works alike: 70 - 200 stops at -80.
    for (auto [dy, pitch] : moves) {
        p += Vec2(1.0f, dy);
        fingerMove(4, p);
        runFrames(1);
        yaw += 2.0f;
        EXPECT_EQ(rig().rotationX, pitch) << dy;
        // Euler angles may read back a full turn away, such as 340 for -20; the remainder folds
        // that difference to zero.
        EXPECT_NEAR(std::remainder(obj("/Rig")->transform().localEulerAngles().x - pitch, 360.0f),
                    0.0f, 1e-3f);
    }
    EXPECT_NEAR(yawOf(obj("/Turner")->transform()), yaw, 1e-3f);
}

TEST_F(TouchLook,
       only_the_finger_that_pressed_the_pair_moves_it_and_an_ending_touch_moves_nothing) {
    fingerDown(1, Vec2(200, 300));
    runFrames(1);
    fingerDown(2, Vec2(900, 300));  // on the game's panel, beside the pair
    runFrames(1);
    // Finger 1 is still held on the pair, so following any moving finger, and not just its own,
    // would turn the rig here.
    fingerMove(2, Vec2(950, 250));
    runFrames(1);
    EXPECT_EQ(rig().rotationX, 0.0f);
    EXPECT_EQ(obj("/Turner")->transform().rotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The lift is 60 pixels across and 40 up from the press; counted as a drag, it would pitch the
    // rig to its limit.
    fingerUp(1, Vec2(260, 340));  // moved as it lifted
    runFrames(1);
    EXPECT_EQ(rig().rotationX, 0.0f);
    EXPECT_FALSE(pairPanel().pressed);
}

TEST_F(TouchLook, the_pair_is_pressed_on_its_panel_only_not_on_an_element_inside_it) {
    const Vec2 badge = centreOf("/PairCanvas/Panel/Badge");
    fingerDown(0, badge);
    runFrames(1);
    EXPECT_FALSE(pairPanel().pressed);
    // Were the pair pressed through its child, these 20 pixels would pitch the rig by -40 degrees.
    fingerMove(0, badge + Vec2(0, 20));
    runFrames(1);
    EXPECT_EQ(rig().rotationX, 0.0f);
}

TEST_F(TouchLook, with_auto_switching_off_a_touch_leaves_the_keyboard_in_charge) {
    auto& device = *at<PlayerInput>("/Player");
    obj("/PairCanvas")->setActive(false);
    fingerDown(0, Vec2(900, 300));
    runFrames(1);
    EXPECT_EQ(device.currentControlScheme, PlayerInput::kTouch);
    world.input().queueKey(Key::W, true);
    runFrames(1);
    EXPECT_EQ(device.currentControlScheme, PlayerInput::kKeyboardMouse) << "a key switches back";
    EXPECT_EQ(input().move, Vec2(0.0f, 1.0f));
    // Key and finger are both let go, so nothing held carries over into the second half, which
    // starts on the keyboard scheme.
    world.input().queueKey(Key::W, false);
    fingerUp(0, Vec2(900, 300));
    runFrames(1);

    // The object is inactive in the scene, so the switching above runs with the default behaviour;
    // activating it sets the flag that pins the scheme.
    obj("/Mobile")->setActive(true);
    runFrames(1);
    EXPECT_TRUE(device.neverAutoSwitchControlSchemes);
    fingerDown(1, Vec2(900, 300));
    runFrames(1);
    EXPECT_EQ(device.currentControlScheme, PlayerInput::kKeyboardMouse);
    // The finger is still down, yet the key must drive the move as usual.
    world.input().queueKey(Key::A, true);
    runFrames(1);
    EXPECT_EQ(input().move, Vec2(-1.0f, 0.0f));
}

}  // namespace
}  // namespace hs::test
