// The first-person controller in a small scene: stopping, jumping, falling, sprint conditions,
// the speed's rounding, the look's clamps and sensitivities, and footsteps.
#include <gtest/gtest.h>

#include <cmath>

#include "core/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "tests/player/player_world.h"

namespace hs::test {
namespace {

class Controller : public PlayerWorld {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start()); }
    /// Puts the player at a point, facing +Z, and lets one frame pass.
    void placeAt(Vec3 p) {
        body().setPosition(p);
        body().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        runFrames(1);
    }
    /// Runs frames until the player stands on the ground again (at most `limit`).
    int runUntilGrounded(int limit) {
        for (int i = 1; i <= limit; ++i) {
            runFrames(1);
            if (fpc().Grounded) return i;
        }
        return -1;
    }
    Vec2 horizontal() const { return Vec2(body().position().x, body().position().z); }
};

TEST_F(Controller, ControllerDontMove_stops_the_walk_and_the_view_drag_until_a_new_input) {
    const Vec2 stick = stickPoint("/Canvas/MoveStick", Vec2(0.0f, 1.0f));
    fingerDown(0, stick);
    fingerDown(1, Vec2(640, 500));
    runFrames(30);
    ASSERT_TRUE(panel().pressed);
    ASSERT_TRUE(fpc().movingl);
    fpc().isrun = true;

    fpc().ControllerDontMove();
    EXPECT_EQ(input().move, Vec2(0.0f));
    EXPECT_FALSE(panel().pressed);
    EXPECT_FALSE(fpc().isrun);

    // Both fingers stay down: the still one on the stick sends nothing, the one on the panel
    // no longer turns the view.
    const Vec2 stopped = horizontal();
    const Quat facing = body().rotation();
    fingerMove(1, Vec2(700, 520));
    runFrames(30);
    EXPECT_EQ(horizontal(), stopped);
    EXPECT_EQ(body().rotation(), facing);
    EXPECT_FALSE(fpc().movingl);

    fingerMove(0, stick + Vec2(0.0f, 1.0f));
    runFrames(30);
    EXPECT_GT(body().position().z, stopped.y + 0.5f) << "the next stick movement walks again";
}

TEST_F(Controller, a_jump_from_the_ground_rises_and_lands) {
    runFrames(10);  // past the jump cool-down that starts with the scene
    const float rest = body().position().y;
    ASSERT_TRUE(fpc().Grounded);
    fingerDown(0, centreOf("/Canvas/Jump"));
    runFrames(2);
    fingerUp(0, centreOf("/Canvas/Jump"));
    float top = rest;
    bool left = false;
    for (int i = 0; i < 120; ++i) {
        runFrames(1);
        top = std::max(top, body().position().y);
        left |= !fpc().Grounded;
    }
    EXPECT_TRUE(left);
    EXPECT_GT(top, rest + 1.1f) << "the apex of a jump of 1.2";
    EXPECT_LT(top, rest + 1.6f);
    EXPECT_TRUE(fpc().Grounded);
    EXPECT_NEAR(body().position().y, rest, 0.01f);
}

TEST_F(Controller, a_jump_pressed_in_the_air_is_dropped_not_kept_for_the_landing) {
    const float rest = body().position().y;
    placeAt(Vec3(0.0f, 3.0f, 0.0f));
    ASSERT_FALSE(fpc().Grounded);
    fingerDown(0, centreOf("/Canvas/Jump"));  // held through the landing
    runFrames(1);
    EXPECT_FALSE(input().jump);
    ASSERT_GT(runUntilGrounded(120), 0);
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        top = std::max(top, body().position().y);
    }
    EXPECT_LT(top, rest + 0.05f);
}

TEST_F(Controller, a_jump_is_refused_for_a_tenth_of_a_second_after_landing) {
    placeAt(Vec3(0.0f, 1.0f, 0.0f));
    ASSERT_GT(runUntilGrounded(120), 0);
    input().JumpInput(true);
    int frames = 0;
    while (fpc()._verticalVelocity < 0.0f && frames < 30) {
        runFrames(1);
        ++frames;
    }
    // The cool-down of 0.1 s counts down on the ground from the landing frame on: nothing in
    // the six frames of 1/60 s it lasts, the jump in the seventh or (as the float sum lands
    // just above 0) the eighth.
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, 8);
}

struct SprintCase {
    bool sprintInput, staminaFlag, onGround, sprints;
};

TEST_F(Controller, sprint_needs_the_input_the_stamina_flag_and_the_ground) {
    const SprintCase cases[] = {
        {true, true, true, true},    {false, true, true, false},   {true, false, true, false},
        {true, true, false, false},  {false, false, true, false},  {false, true, false, false},
        {true, false, false, false}, {false, false, false, false},
    };
    stamina().speed_Stamina = 0.0f;
    for (const SprintCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "input " << c.sprintInput << ", flag " << c.staminaFlag
                                          << ", ground " << c.onGround);
        placeAt(Vec3(0.0f, c.onGround ? 0.1f : 5.0f, 0.0f));
        input().move = Vec2(0.0f, 1.0f);
        input().sprint = c.sprintInput;
        stamina().isrunning = c.staminaFlag;
        runFrames(1);
        EXPECT_EQ(fpc().Grounded, c.onGround);
        EXPECT_EQ(fpc().isrun, c.sprints);
        EXPECT_EQ(fpc().speedSteps, c.sprints ? 0.3f : 0.65f);
    }
    placeAt(Vec3(0.0f, 0.1f, 0.0f));
    input().sprint = stamina().isrunning = true;
    runFrames(60);
    EXPECT_EQ(fpc()._speed, fpc().SprintSpeed);
}

TEST_F(Controller, the_speed_is_rounded_to_three_decimals_with_halves_to_even) {
    // From standing still in free fall (no sideways velocity) with a blend factor of 1 the
    // blend gives the target itself, so the rounding shows alone. The halves are those of the
    // float product with 1000: 2.0025f is a little above 2.0025, but times 1000 it is 2002.5.
    const std::pair<float, float> cases[] = {
        {1.0625f, 1.062f}, {1.1875f, 1.188f},     {2.0025f, 2.002f},
        {2.0015f, 2.001f}, {4.0f / 6.0f, 0.667f}, {3.14159f, 3.142f},
    };
    fpc().SpeedChangeRate = 60.0f;
    for (auto [target, rounded] : cases) {
        SCOPED_TRACE(target);
        placeAt(Vec3(0.0f, 50.0f, 0.0f));
        input().move = Vec2(0.0f);
        runFrames(1);
        fpc().MoveSpeed = target;
        input().move = Vec2(0.0f, 1.0f);
        runFrames(1);
        EXPECT_EQ(fpc()._speed, rounded);
    }
}

TEST_F(Controller, a_zero_move_input_stops_at_once_and_sets_walk_0) {
    fingerDown(0, stickPoint("/Canvas/MoveStick", Vec2(0.0f, 1.0f)));
    runFrames(30);
    Animator& bob = *at<Animator>("/Player/CameraTarget");
    EXPECT_EQ(bob.getInteger("walk"), 1);
    input().move = Vec2(0.0f);
    const Vec2 here = horizontal();
    runFrames(1);
    EXPECT_EQ(horizontal(), here);
    EXPECT_EQ(bob.getInteger("walk"), 0);
    EXPECT_FALSE(fpc().movingl);
}

TEST_F(Controller, footsteps_come_every_0_65_s_walking_and_every_0_3_s_sprinting) {
    auto& steps = *at<AudioSource>("/Player");
    Animator& bob = *at<Animator>("/Player/CameraTarget");
    stamina().speed_Stamina = 0.0f;
    input().move = Vec2(0.0f, 1.0f);
    uint32_t before = steps.oneShotSerial();
    runFrames(120);
    EXPECT_EQ(steps.oneShotSerial() - before, 3u) << "at 0.65, 1.3 and 1.95 s";
    EXPECT_EQ(bob.getInteger("walk"), 1);
    ASSERT_TRUE(steps.lastOneShot());

    fpc().stepTimer = 0.0f;
    input().SprintInput(true);
    before = steps.oneShotSerial();
    runFrames(120);
    EXPECT_EQ(steps.oneShotSerial() - before, 6u);
    EXPECT_EQ(bob.getInteger("walk"), 2);
}

TEST(ClampAngle, wraps_by_one_turn_beyond_360_then_clamps) {
    const float cases[][2] = {{-400, -40}, {400, 40}, {-361, -1}, {361, 1}, {720, 90},
                              {-720, -90}, {95, 90},  {-95, -90}, {45, 45}, {-90, -90}};
    for (const auto& c : cases)
        EXPECT_EQ(FirstPersonController::ClampAngle(c[0], -90.0f, 90.0f), c[1]) << c[0];
}

TEST_F(Controller, the_pitch_never_leaves_minus_90_to_90_while_the_yaw_is_unlimited) {
    // look.y up (positive) tilts the view up: the pitch falls.
    const std::pair<float, float> steps[] = {{-50, 50},  {-50, 90},  {-500, 90}, {30, 60},
                                             {200, -90}, {-10, -80}, {700, -90}};
    panel().pressed = true;
    for (auto [lookY, pitch] : steps) {
        input().look = Vec2(100.0f, lookY);
        panel().lastPosition = world.input().mousePosition();
        runFrames(1);
        EXPECT_EQ(fpc()._cameraTargetPitch, pitch) << lookY;
        const float x = obj("/Player/CameraTarget")->transform().localEulerAngles().x;
        EXPECT_NEAR(std::remainder(x - pitch, 360.0f), 0.0f, 1e-3f) << lookY;
    }
    // Seven turns of 100 degrees: 700, a little less than two full turns.
    const Vec3 f = body().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180.0f / 3.14159265f, -20.0f, 1e-2f);
}

TEST_F(Controller, both_look_modes_turn_in_one_frame_from_the_same_look_vector) {
    panel().pressed = true;
    panel().pressedStick = true;
    panel().lastPosition = world.input().mousePosition();
    input().look = Vec2(10.0f, 5.0f);
    runFrames(1);
    const float speed = fpc().RotationSpeed, shoot = fpc().RotationShoot;
    ASSERT_EQ(speed, 1.0f);
    ASSERT_EQ(shoot, 0.02f);
    EXPECT_EQ(fpc()._cameraTargetPitch, (0.0f - 5.0f * speed) + 5.0f * shoot * 0.2f);
    EXPECT_EQ(fpc()._rotationVelocity, 10.0f * shoot) << "the last turn of the frame";
    const Vec3 f = body().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180.0f / 3.14159265f, 10.0f * speed + 10.0f * shoot, 1e-3f);
}

TEST_F(Controller, a_look_shorter_than_a_tenth_turns_nothing) {
    panel().pressed = true;
    panel().pressedStick = true;
    const Vec2 looks[] = {Vec2(0.07f, 0.07f), Vec2(0.0f, 0.0999f), Vec2(-0.099f, 0.0f)};
    for (Vec2 look : looks) {
        panel().lastPosition = world.input().mousePosition();
        input().look = look;
        runFrames(1);
        EXPECT_EQ(fpc()._cameraTargetPitch, 0.0f);
        EXPECT_EQ(body().rotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST_F(Controller, sens1_is_never_written_so_the_shooting_sensitivity_stays_0_02) {
    EXPECT_EQ(fpc().RotationSpeed, 1.0f) << "sens0 missing";
    EXPECT_EQ(fpc().RotationShoot, 0.02f) << "the field's 1 is replaced by the store's default";
    store->setFloat(keys::kSens0, 0.7f);
    fpc().lookSensSet();
    EXPECT_EQ(fpc().RotationSpeed, 0.7f);
    EXPECT_EQ(fpc().RotationShoot, 0.02f);
    runFrames(60);
    EXPECT_FALSE(store->hasKey(keys::kSens1));
}

}  // namespace
}  // namespace hs::test
