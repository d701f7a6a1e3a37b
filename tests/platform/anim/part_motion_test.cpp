// Procedural part motion on a small figure in a headless world: its animator's state swings the
// limbs while running, lays the body down on a knock-down and leaves everything at rest when idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/part_motion.h"
#include "tests/support/engine_fixture.h"

namespace hs {
namespace {

class Figure : public test::EngineTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load(R"({"name": "figure", "objects": [
            {"name": "Man", "position": [2, 0, 3], "components": [{"class": "Animator"}],
             "children": [
               {"name": "Body", "components": [
                  {"class": "PartMotion", "state": "kick", "kind": "pose", "amplitude": -90,
                   "blend": 0.4},
                  {"class": "PartMotion", "state": "running", "kind": "bob", "axis": [0, 1, 0],
                   "amplitude": 0.05, "frequency": 1.5}],
                "children": [
                  {"name": "ArmL", "position": [-0.25, 1.4, 0], "components": [
                     {"class": "PartMotion", "state": "running", "amplitude": 30, "frequency": 1.5,
                      "blend": 0}]},
                  {"name": "ArmR", "position": [0.25, 1.4, 0], "components": [
                     {"class": "PartMotion", "state": "running", "amplitude": 30, "frequency": 1.5,
                      "phase": 0.5, "blend": 0}]}]}]},
            {"name": "Statue", "position": [0, 1, 0], "components": [
               {"class": "PartMotion", "state": "running", "amplitude": 30}]}]})"));
        anim = world.findByPath("/Man")->getComponent<Animator>();
        body = &world.findByPath("/Man/Body")->transform();
        armL = &world.findByPath("/Man/Body/ArmL")->transform();
        armR = &world.findByPath("/Man/Body/ArmR")->transform();
        world.runFrames(1);
    }
    /// The turn of a part about X, in degrees.
    static float pitch(const Transform* t) {
        const Quat q = t->localRotation();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
    void expectAtRest() {
        EXPECT_EQ(body->localRotation(), Quat(1, 0, 0, 0));
        EXPECT_EQ(body->localPosition(), Vec3(0.0f));
        EXPECT_EQ(armL->localRotation(), Quat(1, 0, 0, 0));
        EXPECT_EQ(armL->localPosition(), Vec3(-0.25f, 1.4f, 0.0f));
        EXPECT_EQ(armR->localRotation(), Quat(1, 0, 0, 0));
    }
    Animator* anim = nullptr;
    Transform* body = nullptr;
    Transform* armL = nullptr;
    Transform* armR = nullptr;
};

TEST_F(Figure, standing_idle_keeps_every_part_in_its_rest_pose) {
    anim->play("idle");
    world.runSeconds(2.0f);
    expectAtRest();
}

TEST_F(Figure, running_swings_the_arms_in_turn_and_bobs_the_body) {
    anim->play("running");
    float lo = 0.0f, hi = 0.0f, lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 60; ++i) {
        world.runFrames(1);
        const float l = pitch(armL);
        lo = std::min(lo, l);
        hi = std::max(hi, l);
        EXPECT_NEAR(pitch(armR), -l, 0.01f) << "the arms swing half a cycle apart";
        lowest = std::min(lowest, body->localPosition().y);
        highest = std::max(highest, body->localPosition().y);
    }
    EXPECT_NEAR(hi, 30.0f, 1.0f);
    EXPECT_NEAR(lo, -30.0f, 1.0f);
    EXPECT_GE(lowest, 0.0f) << "a bob only lifts";
    EXPECT_GT(highest, 0.04f);
    EXPECT_LE(highest, 0.05f + 1e-6f);
    EXPECT_EQ(world.findByPath("/Statue")->transform().localRotation(), Quat(1, 0, 0, 0))
        << "a part with no animator above it stays still";

    anim->play("idle");
    world.runSeconds(0.5f);
    expectAtRest();
}

TEST_F(Figure, a_knock_down_lays_the_body_on_its_back_and_getting_up_stands_it_again) {
    anim->play("kick");
    world.runFrames(6);
    const float falling = pitch(body);
    EXPECT_LT(falling, -1.0f);
    EXPECT_GT(falling, -45.0f) << "the fall eases in over the blend time";
    world.runSeconds(1.0f);
    EXPECT_NEAR(pitch(body), -90.0f, 0.01f);
    const Vec3 up = body->localRotation() * kUp;
    EXPECT_NEAR(up.y, 0.0f, 1e-4f) << "lying";
    EXPECT_NEAR(up.z, -1.0f, 1e-4f) << "on its back, head away from where it faced";

    anim->play("idle");
    world.runSeconds(1.0f);
    expectAtRest();
}

TEST_F(Figure, motion_runs_on_scaled_time_and_stands_still_while_paused) {
    anim->play("running");
    world.runFrames(10);
    const Quat held = armL->localRotation();
    world.setTimeScale(0.0f);
    world.runFrames(30);
    EXPECT_EQ(armL->localRotation(), held);
    world.setTimeScale(1.0f);
    world.runFrames(5);
    EXPECT_NE(armL->localRotation(), held);
}

TEST_F(Figure, every_motion_of_a_part_counts_once_whichever_of_them_the_frame_meets_first) {
    // A second swing added to the left arm at run time, in step with its first: the arm turns
    // twice as far as the right one, on the same clock (a motion advanced twice would run ahead).
    auto* extra = world.findByPath("/Man/Body/ArmL")->addComponent<PartMotion>();
    extra->state = "running";
    extra->amplitude = 30.0f;
    extra->frequency = 1.5f;
    extra->blend = 0.0f;
    world.runFrames(1);
    anim->play("running");
    for (int i = 0; i < 40; ++i) {
        world.runFrames(1);
        EXPECT_NEAR(pitch(armL), -2.0f * pitch(armR), 0.05f) << "frame " << i;
    }
    world.destroy(extra);
    world.runFrames(1);  // it goes at the end of this frame
    for (int i = 0; i < 20; ++i) {
        world.runFrames(1);
        EXPECT_NEAR(pitch(armL), -pitch(armR), 0.05f) << "with the second swing gone, frame " << i;
    }
    // With the body's first motion switched off, the one after it still bobs the body.
    world.findByPath("/Man/Body")->getComponent<PartMotion>()->setEnabled(false);
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 40; ++i) {
        world.runFrames(1);
        lowest = std::min(lowest, body->localPosition().y);
        highest = std::max(highest, body->localPosition().y);
    }
    EXPECT_GT(highest - lowest, 0.03f);
}

TEST_F(Figure, a_pose_held_fully_in_leaves_the_part_untouched_until_it_eases_out) {
    anim->play("kick");
    world.runSeconds(1.0f);
    const uint32_t held = body->version();
    world.runFrames(20);
    EXPECT_EQ(body->version(), held) << "an unchanged pose is not written again";
    EXPECT_NEAR(pitch(body), -90.0f, 0.01f);
    anim->play("idle");
    world.runSeconds(1.0f);
    expectAtRest();
}

}  // namespace
}  // namespace hs
