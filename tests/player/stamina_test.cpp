// The stamina bar of the sprint button: its steps on physics time, the empty bar, the refill,
// the press's checks, and the sprint button's share in the view drag.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/ui/graphics.h"
#include "tests/player/player_world.h"

namespace hs::test {
namespace {

// The expectations below rest on the small scene's numbers: a drain takes 0.1 of the bar and a
// refill gives 0.05.
class StaminaBar : public PlayerWorld {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start());
        // A press is refused off the ground, so the player gets time to settle first.
        runFrames(10);
    }
    Image& bar() const { return *at<Image>("/Canvas/Bar"); }
    AudioSource& breath() const { return *at<AudioSource>("/Canvas/Sprint"); }
    /// One frame of exactly one physics step.
    void step() {
        // The count is checked because a frame that ran no step, or two, would shift all the later
        // expectations.
        const uint64_t before = world.physicsStepCount();
        world.frame(world.fixedDeltaTime());
        ASSERT_EQ(world.physicsStepCount(), before + 1);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) ASSERT_NO_FATAL_FAILURE(step());
    }
    /// Walks forward with one finger on the stick and holds the sprint button with another.
    void sprintOnTheStick() {
        fingerDown(0, stickPoint("/Canvas/MoveStick", Vec2(0.0f, 1.0f)));
        runFrames(1);  // the press needs the player walking
        // The touch is just queued here; it takes effect in the next frame the caller runs.
        fingerDown(1, centreOf("/Canvas/Sprint"));
    }
};

TEST_F(StaminaBar, drains_on_every_fourth_physics_step_while_sprinting) {
    // Zeroing the timer fixes where the cycle of four starts, so the first drain falls on the
    // fourth step.
    stamina().timer = 0.0f;
    // Set on the input directly, the sprint starts with the player standing, which a press on the
    // button would refuse.
    input().SprintInput(true);
    ASSERT_TRUE(stamina().isrunning);
    float expected = 1.0f;
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_NO_FATAL_FAILURE(steps(3));
        EXPECT_EQ(bar().fillAmount(), expected) << stage;
        ASSERT_NO_FATAL_FAILURE(step());
        // Subtracting one drain at a time repeats the bar's own rounding, which lets the
        // comparison be exact.
        expected -= 0.1f;
        EXPECT_EQ(bar().fillAmount(), expected) << stage;
    }
}

TEST_F(StaminaBar, drains_while_standing_still_too) {
    input().SprintInput(true);
    // The timer is left as it is here; eight steps hold a drain wherever the cycle stands.
    ASSERT_NO_FATAL_FAILURE(steps(8));
    EXPECT_LT(bar().fillAmount(), 1.0f);
    EXPECT_EQ(fpc()._speed, 0.0f);
}

TEST_F(StaminaBar, an_empty_bar_ends_the_sprint_and_sounds_once_though_the_button_is_held) {
    // From 0.25 the drains give 0.15, then 0.05, then nothing left, so the bar is empty after
    // twelve steps.
    bar().setFillAmount(0.25f);
    stamina().timer = 0.0f;
    sprintOnTheStick();
    ASSERT_NO_FATAL_FAILURE(step());
    ASSERT_TRUE(fpc().isrun);
    const uint32_t sounds = breath().playSerial();
    // Three steps, because the one that took the press was already the first of the four.
    ASSERT_NO_FATAL_FAILURE(steps(3));
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0.15f);
    ASSERT_NO_FATAL_FAILURE(steps(4));
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0.05f);
    EXPECT_TRUE(stamina().isrunning);
    EXPECT_EQ(breath().playSerial(), sounds);
    ASSERT_NO_FATAL_FAILURE(steps(4));
    // The step that empties the bar refills it at once.
    EXPECT_EQ(bar().fillAmount(), 0.05f);
    EXPECT_FALSE(stamina().isrunning);
    EXPECT_FALSE(fpc().isrun);
    EXPECT_EQ(breath().playSerial(), sounds + 1);

    // Still held: no sprint and no second sound; the bar fills again meanwhile.
    ASSERT_NO_FATAL_FAILURE(steps(40));
    EXPECT_TRUE(input().sprint);
    EXPECT_FALSE(fpc().isrun);
    EXPECT_EQ(fpc().speedSteps, 0.65f);
    EXPECT_EQ(breath().playSerial(), sounds + 1);
    EXPECT_GT(bar().fillAmount(), 0.4f);
}

TEST_F(StaminaBar, after_the_release_it_refills_by_its_reload_per_step_until_full) {
    bar().setFillAmount(0.8f);
    stamina().timer = 0.0f;
    sprintOnTheStick();
    ASSERT_NO_FATAL_FAILURE(step());
    fingerUp(1, centreOf("/Canvas/Sprint"));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_FALSE(stamina().isrunning);
    EXPECT_FALSE(fpc().isrun);
    float expected = 0.8f;
    for (int s = 0; s < 4; ++s) {
        // Four steps in a row hold one refill wherever the cycle stands, so the bar goes 0.85,
        // 0.9, 0.95, 1.
        ASSERT_NO_FATAL_FAILURE(steps(4));
        expected = expected + 0.05f > 1.0f ? 1.0f : expected + 0.05f;
        EXPECT_EQ(bar().fillAmount(), expected) << s;
    }
    ASSERT_NO_FATAL_FAILURE(steps(12));
    EXPECT_EQ(bar().fillAmount(), 1.0f);
}

struct PressCase {
    bool walking, grounded;
    float fill;
    bool accepted;
};

TEST_F(StaminaBar, a_press_needs_walking_on_the_ground_and_more_than_0_05_of_the_bar) {
    // The pair 0.05 and 0.0500001 pins the limit down: the limit itself is refused, the least bit
    // more is accepted.
    const PressCase cases[] = {
        {true, true, 0.05f, false}, {true, true, 0.0500001f, true}, {true, true, 1.0f, true},
        {false, true, 1.0f, false}, {true, false, 1.0f, false},     {true, true, 0.0f, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.walking << " " << c.grounded << " " << c.fill);
        // Ends the run an accepted case before this one started, so that it cannot pass for this
        // case's result.
        stamina().releaseRun();
        bar().setFillAmount(c.fill);
        // No frame runs between these settings and the press, as the controller would work out
        // both values again from the real input and ground.
        fpc().movingl = c.walking;
        fpc().Grounded = c.grounded;
        stamina().pressRun();
        EXPECT_EQ(stamina().isrunning, c.accepted);
        EXPECT_EQ(fpc().isrun, c.accepted);
    }
}

TEST_F(StaminaBar, a_finger_that_starts_on_the_sprint_button_turns_the_view) {
    const Vec2 sprint = centreOf("/Canvas/Sprint");
    // The player stands still, so the sprint is refused, yet the same touch has to reach the look
    // panel.
    fingerDown(0, sprint);
    runFrames(1);
    ASSERT_TRUE(panel().pressed);
    EXPECT_EQ(panel().pointerId, 0);
    fingerMove(0, sprint + Vec2(-30.0f, 0.0f));
    runFrames(2);
    const Vec3 f = body().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180.0f / 3.14159265f, -30.0f, 1e-3f);
    fingerUp(0, sprint);
    runFrames(1);
    EXPECT_FALSE(panel().pressed);
}

}  // namespace
}  // namespace hs::test
