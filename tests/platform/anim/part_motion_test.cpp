// Procedural part motion on a small figure in a headless world: its animator's state swings the
// limbs while running, lays the body down on a knock-down and leaves everything at rest when idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>
#include <cmath>

#include "platform/anim/part_motion.h"
#include "platform/scene/scene_loader.h"
#include "platform/world3d/colliders.h"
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

const char* const kFigure = R"({"name": "figure", "objects": [
    {"name": "Man", "position": [2, 0, 3], "components": [{"class": "Animator"}],
     "children": [
       {"name": "Body", "components": [
          {"class": "PartMotion", "state": "kick", "kind": "pose", "amplitude": -90, "blend": 0.4},
          {"class": "PartMotion", "state": "running", "kind": "bob", "axis": [0, 1, 0],
           "amplitude": 0.05, "frequency": 1.5}],
        "children": [
          {"name": "ArmL", "position": [-0.25, 1.4, 0], "components": [
             {"class": "PartMotion", "state": "running", "amplitude": 30, "frequency": 1.5},
             {"class": "PartMotion", "state": "running", "axis": [0, 0, 1], "amplitude": 10,
              "frequency": 3}],
           "children": [{"name": "Hand", "position": [0, -0.6, 0]}]},
          {"name": "ArmR", "position": [0.25, 1.4, 0], "components": [
             {"class": "PartMotion", "state": "running", "amplitude": 30, "frequency": 1.5,
              "phase": 0.5}]}]}]}]})";

// A part whose pose nothing reads is posed only when something does: the same scene run twice,
// once with every part read each frame (as drawing does) and once read only now and then, goes
// through motions switched off and on, removed and added, a part turned by hand and a collider put
// under a part, and must show the same values to the bit whenever the second is read.
TEST(DeferredPose, a_part_read_only_now_and_then_shows_what_a_part_read_every_frame_shows) {
    registerAllClasses();
    World eager;
    ASSERT_TRUE(loadSceneText(eager, kFigure, "figure.json"));
    World lazy;
    ASSERT_TRUE(loadSceneText(lazy, kFigure, "figure.json"));
    const char* parts[] = {"/Man/Body", "/Man/Body/ArmL", "/Man/Body/ArmL/Hand", "/Man/Body/ArmR"};
    auto readAll = [&](World& w) {
        for (const char* p : parts) {
            const Transform& t = w.findByPath(p)->transform();
            (void)t.localPosition();
            (void)t.position();
            (void)t.rotation();
        }
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            eager.makeCurrent();
            eager.runFrames(1);
            readAll(eager);
            lazy.makeCurrent();
            lazy.runFrames(1);
        }
    };
    auto both = [&](auto&& change) {
        eager.makeCurrent();
        change(eager);
        lazy.makeCurrent();
        change(lazy);
    };
    auto bits = [](auto v) {
        std::vector<uint32_t> out;
        for (int i = 0; i < v.length(); ++i) out.push_back(std::bit_cast<uint32_t>(v[i]));
        return out;
    };
    auto same = [&](const char* when) {
        // Versions first, then the hand's world values before its arm's own are read: no read
        // may be what makes them agree.
        for (const char* p : parts)
            EXPECT_EQ(eager.findByPath(p)->transform().version(), lazy.findByPath(p)->transform().version())
                << p << " " << when;
        for (int i = std::size(parts) - 1; i >= 0; --i) {
            const char* p = parts[i];
            const Transform& a = eager.findByPath(p)->transform();
            const Transform& b = lazy.findByPath(p)->transform();
            EXPECT_EQ(bits(a.position()), bits(b.position())) << p << " " << when;
            EXPECT_EQ(bits(a.rotation()), bits(b.rotation())) << p << " " << when;
            EXPECT_EQ(bits(a.localRotation()), bits(b.localRotation())) << p << " " << when;
            EXPECT_EQ(bits(a.localPosition()), bits(b.localPosition())) << p << " " << when;
        }
    };
    auto motion = [](World& w, const char* path, int i) {
        int k = 0;
        for (const auto& c : w.findByPath(path)->components())
            if (auto* m = componentCast<PartMotion>(c.get()); m && k++ == i) return m;
        return static_cast<PartMotion*>(nullptr);
    };

    frames(2);
    both([](World& w) { w.findByPath("/Man")->getComponent<Animator>()->play("running"); });
    frames(17);
    EXPECT_TRUE(lazy.findByPath("/Man/Body/ArmL")->transform().deferred()) << "nothing read the arm";
    same("running");
    frames(9);
    // The arm's second swing off while its pose waits, and on again a little later.
    both([&](World& w) { motion(w, "/Man/Body/ArmL", 1)->setEnabled(false); });
    same("second swing off");
    frames(7);
    both([&](World& w) { motion(w, "/Man/Body/ArmL", 1)->setEnabled(true); });
    frames(5);
    same("second swing on again");
    // The first swing removed, a new one added; the body knocked down and held.
    both([&](World& w) { w.destroy(motion(w, "/Man/Body/ArmL", 0)); });
    frames(4);
    both([&](World& w) {
        auto* m = w.findByPath("/Man/Body/ArmR")->addComponent<PartMotion>();
        m->state = "running";
        m->axis = Vec3(0.0f, 1.0f, 0.0f);
        m->amplitude = 20.0f;
        m->frequency = 2.0f;
    });
    frames(6);
    same("motions removed and added");
    // Game code turns an arm by hand while its pose waits; the next frame's pose wins again.
    both([](World& w) { w.findByPath("/Man/Body/ArmR")->transform().setLocalEulerAngles(Vec3(0, 45, 0)); });
    same("turned by hand");
    frames(3);
    both([](World& w) { w.findByPath("/Man")->getComponent<Animator>()->play("kick"); });
    frames(40);
    same("knocked down");
    // A held pose comes back after a turn by hand, as it is written again when it differs.
    both([](World& w) { w.findByPath("/Man/Body")->transform().setLocalEulerAngles(Vec3(10, 0, 0)); });
    frames(2);
    same("held pose turned by hand");
    both([](World& w) { w.findByPath("/Man")->getComponent<Animator>()->play("running"); });
    frames(12);
    // A collider under the left arm: from then on the arm is posed at once for physics.
    both([](World& w) { w.findByPath("/Man/Body/ArmL/Hand")->addComponent<BoxCollider>(); });
    frames(10);
    same("with a collider below");
    EXPECT_FALSE(lazy.findByPath("/Man/Body/ArmL")->transform().deferred());
    // The whole figure switched off and on with poses waiting.
    both([](World& w) { w.findByPath("/Man/Body")->setActive(false); });
    frames(3);
    both([](World& w) { w.findByPath("/Man/Body")->setActive(true); });
    frames(8);
    same("switched off and on");
}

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
