#include "platform/physics/character_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/platform/physics/physics_test_support.h"

namespace hs {
namespace {

using namespace physics_test;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSkin = 0.08f;
constexpr float kRadius = 0.5f;

// A player-like capsule (radius 0.5, height 2) whose origin is at its feet.
CharacterSettings player() {
    CharacterSettings s;
    s.radius = kRadius;
    s.height = 2.0f;
    s.center = Vec3(0, 1, 0);
    return s;
}

// Moves a mover frame by frame at a walking velocity plus gravity, held at a small push while
// grounded as the player controller does.
struct Walker {
    void walk(Vec3 velocity, float seconds) {
        for (int frame = 0; frame < int(std::lround(seconds / kFrame)); ++frame) {
            fall = mover.isGrounded() ? -2.0f : fall - 9.81f * kFrame;
            mover.move(Vec3(velocity.x, velocity.y + fall, velocity.z) * kFrame, kFrame);
        }
    }
    CharacterMover& mover;
    float fall = 0.0f;
};

void walk(CharacterMover& mover, Vec3 velocity, float seconds) {
    Walker{mover}.walk(velocity, seconds);
}

// A ramp whose top surface rises at `degrees` towards +Z from the floor line z = foot.
ColliderId addRamp(PhysicsWorld& world, float degrees, float foot, float length = 10.0f) {
    const float a = glm::radians(degrees);
    const Vec3 up(0, std::cos(a), -std::sin(a));
    const Vec3 along(0, std::sin(a), std::cos(a));
    const Vec3 center = Vec3(0, 0, foot) + along * (0.5f * length) - up * 0.5f;
    return addBox(world, center, Vec3(5.0f, 0.5f, 0.5f * length), Motion::Static, false, 0,
                  glm::angleAxis(-a, kRight));
}

class CharacterMoverTest : public ::testing::Test {
  protected:
    CharacterMoverTest() { addFloor(world); }
    PhysicsWorld world;
};

TEST_F(CharacterMoverTest, falls_lands_on_the_floor_and_keeps_the_skin_width_under_it) {
    CharacterMover mover(world, player(), Vec3(0, 3, 0));
    mover.move(Vec3(0, -0.1f, 0), kFrame);
    EXPECT_FALSE(mover.isGrounded());
    walk(mover, Vec3(0.0f), 1.5f);
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_TRUE(mover.collisionFlags().below);
    EXPECT_NEAR(mover.position().y, kSkin, 0.01f);
    EXPECT_NEAR(mover.position().x, 0.0f, 1e-4f);
}

TEST_F(CharacterMoverTest, stops_at_a_wall_head_on_without_drifting) {
    addBox(world, Vec3(0, 1, 3.5f), Vec3(5, 1, 0.5f));  // its face at z = 3
    CharacterMover mover(world, player(), Vec3(0.0f));
    walk(mover, Vec3(0, 0, 5), 1.5f);
    EXPECT_NEAR(mover.position().z, 3.0f - kRadius - kSkin, 0.01f);
    EXPECT_NEAR(mover.position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(mover.collisionFlags().sides);
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(mover.velocity().z, 0.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, slides_along_a_wall_met_at_45_degrees) {
    addBox(world, Vec3(0, 1, 3.5f), Vec3(50, 1, 0.5f));
    CharacterMover mover(world, player(), Vec3(0.0f));
    const float speed = 5.0f;
    walk(mover, Vec3(1, 0, 1) * (speed / std::sqrt(2.0f)), 2.0f);
    EXPECT_NEAR(mover.position().z, 3.0f - kRadius - kSkin, 0.01f);
    // Along the wall it keeps the along-wall part of its speed.
    EXPECT_GT(mover.position().x, 0.9f * 2.0f * speed / std::sqrt(2.0f));
    EXPECT_NEAR(mover.velocity().x, speed / std::sqrt(2.0f), 0.05f);
}

TEST_F(CharacterMoverTest, rests_in_a_corner_without_jitter) {
    addBox(world, Vec3(0, 1, 3.5f), Vec3(5, 1, 0.5f));
    addBox(world, Vec3(2.5f, 1, 0), Vec3(0.5f, 1, 5));
    CharacterMover mover(world, player(), Vec3(0.0f));
    walk(mover, Vec3(3, 0, 4), 2.0f);
    const Vec3 settled = mover.position();
    EXPECT_NEAR(settled.x, 2.0f - kRadius - kSkin, 0.01f);
    EXPECT_NEAR(settled.z, 3.0f - kRadius - kSkin, 0.01f);
    for (int i = 0; i < 30; ++i) {
        walk(mover, Vec3(3, 0, 4), kFrame);
        EXPECT_LT(glm::length(mover.position() - settled), 1e-3f);
    }
}

TEST_F(CharacterMoverTest, climbs_a_step_lower_than_its_step_offset) {
    addBox(world, Vec3(0, 0.125f, 5), Vec3(5, 0.125f, 3));  // 0.25 high, from z = 2
    CharacterMover mover(world, player(), Vec3(0.0f));
    walk(mover, Vec3(0, 0, 3), 2.0f);
    EXPECT_GT(mover.position().z, 4.0f);
    EXPECT_NEAR(mover.position().y, 0.25f + kSkin, 0.01f);
    EXPECT_TRUE(mover.isGrounded());
}

TEST_F(CharacterMoverTest, refuses_a_step_higher_than_its_step_offset) {
    addBox(world, Vec3(0, 0.25f, 5), Vec3(5, 0.25f, 3));  // 0.5 high, from z = 2
    CharacterMover mover(world, player(), Vec3(0.0f));
    walk(mover, Vec3(0, 0, 3), 2.0f);
    // The rounded bottom rests against the step's top edge, a little before its face.
    EXPECT_NEAR(mover.position().z, 2.0f - kRadius - kSkin, 0.015f);
    EXPECT_NEAR(mover.position().y, kSkin, 0.01f);
}

TEST_F(CharacterMoverTest, walks_up_a_30_degree_slope) {
    addRamp(world, 30.0f, 2.0f);
    CharacterMover mover(world, player(), Vec3(0.0f));
    walk(mover, Vec3(0, 0, 3), 3.0f);
    const Vec3 p = mover.position();
    ASSERT_GT(p.z, 5.0f);
    // On the slope the feet stand about a skin above the surface below the capsule's centre.
    EXPECT_NEAR(p.y, (p.z - 2.0f) * std::tan(glm::radians(30.0f)), 0.2f);
    EXPECT_TRUE(mover.isGrounded());
}

TEST_F(CharacterMoverTest, walks_down_a_30_degree_slope_without_leaving_the_ground) {
    addRamp(world, 30.0f, 2.0f);
    CharacterMover mover(world, player(), Vec3(0.0f, 4.0f, 8.0f));
    Walker walker{mover};
    walker.walk(Vec3(0.0f), 1.0f);
    ASSERT_TRUE(mover.isGrounded());
    for (int i = 0; i < 60; ++i) {
        walker.walk(Vec3(0, 0, -4), kFrame);
        EXPECT_TRUE(mover.isGrounded()) << "frame " << i;
    }
    EXPECT_LT(mover.position().z, 5.0f);
}

TEST_F(CharacterMoverTest, refuses_a_60_degree_slope) {
    addRamp(world, 60.0f, 2.0f);
    CharacterMover mover(world, player(), Vec3(0.0f));
    walk(mover, Vec3(0, 0, 3), 3.0f);
    EXPECT_LT(mover.position().z, 2.0f);
    EXPECT_LT(mover.position().y, 0.3f);
}

TEST_F(CharacterMoverTest, walking_off_a_ledge_leaves_the_ground) {
    addBox(world, Vec3(0, 0.5f, 0), Vec3(1, 0.5f, 1));  // a 1 high block to stand on
    CharacterMover mover(world, player(), Vec3(0, 1.2f, 0));
    walk(mover, Vec3(0.0f), 0.5f);
    ASSERT_TRUE(mover.isGrounded());
    ASSERT_NEAR(mover.position().y, 1.0f + kSkin, 0.01f);
    bool leftGround = false;
    Walker walker{mover};
    for (int i = 0; i < 120; ++i) {
        walker.walk(Vec3(0, 0, 3), kFrame);
        leftGround = leftGround || !mover.isGrounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(mover.position().y, kSkin, 0.01f);
}

TEST_F(CharacterMoverTest, a_huge_move_does_not_tunnel_through_a_thin_wall) {
    addBox(world, Vec3(0, 1, 5), Vec3(5, 1, 0.05f));
    CharacterMover mover(world, player(), Vec3(0, kSkin, 0));
    mover.move(Vec3(0, 0, 40), kFrame);
    EXPECT_NEAR(mover.position().z, 4.95f - kRadius - kSkin, 0.01f);
    EXPECT_TRUE(mover.collisionFlags().sides);
    EXPECT_NEAR(mover.velocity().z, mover.position().z / kFrame, 1e-2f);
}

TEST_F(CharacterMoverTest, bumps_its_head_on_a_low_ceiling) {
    addBox(world, Vec3(0, 2.75f, 0), Vec3(5, 0.25f, 5));  // underside at 2.5
    CharacterMover mover(world, player(), Vec3(0, kSkin, 0));
    const CollisionFlags flags = mover.move(Vec3(0, 1, 0), kFrame);
    EXPECT_TRUE(flags.above);
    EXPECT_NEAR(mover.position().y, 0.5f - kSkin, 0.01f);
}

TEST_F(CharacterMoverTest, starting_inside_a_box_pushes_it_out) {
    addBox(world, Vec3(0.6f, 1, 0), Vec3(0.5f, 1, 2));  // overlaps the capsule by 0.4
    CharacterMover mover(world, player(), Vec3(0, kSkin, 0));
    mover.move(Vec3(0, -0.01f, 0), kFrame);
    EXPECT_NEAR(mover.position().x, 0.1f - kRadius - kSkin, 0.02f);
}

TEST_F(CharacterMoverTest, passes_through_triggers_and_enters_them) {
    const ColliderId trigger =
        addBox(world, Vec3(0, 1, 3), Vec3(2, 1, 0.05f), Motion::Static, true);
    CharacterMover mover(world, player(), Vec3(0, kSkin, 0));
    world.step(kStep);
    // One move jumps clean over the thin trigger; the trigger pass sweeps it.
    mover.move(Vec3(0, 0, 6), kFrame);
    EXPECT_NEAR(mover.position().z, 6.0f, 1e-4f);
    world.step(kStep);
    EXPECT_EQ(eventBetween(world, trigger, mover.collider()), 'E');
    world.step(kStep);
    EXPECT_EQ(eventBetween(world, trigger, mover.collider()), 'L');
}

TEST_F(CharacterMoverTest, ignores_colliders_on_layers_it_does_not_collide_with) {
    LayerMatrix layers;
    layers.set(3, 4, false);
    world.setLayerMatrix(layers);
    addBox(world, Vec3(0, 1, 3.5f), Vec3(5, 1, 0.5f), Motion::Static, false, 4);
    CharacterSettings s = player();
    s.layer = 3;
    CharacterMover mover(world, s, Vec3(0, kSkin, 0));
    walk(mover, Vec3(0, 0, 5), 1.5f);
    EXPECT_GT(mover.position().z, 6.0f);
}

// A long wall turned about the vertical by every multiple of 15 degrees, walked into at 45
// degrees to its face: the mover slides along it at the along-wall part of its speed, a skin
// away from it, and walking head-on into it afterwards does not drift along it.
class WallSlide : public ::testing::TestWithParam<int> {};

TEST_P(WallSlide, keeps_the_along_wall_speed_and_stops_head_on_without_drifting) {
    PhysicsWorld world;
    addFloor(world);
    const Quat turn = glm::angleAxis(glm::radians(float(GetParam())), kUp);
    const Vec3 out = turn * Vec3(0, 0, -1);  // the face's normal, towards the start
    const Vec3 along = turn * kRight;
    const Vec3 face = turn * Vec3(0, 0, 3);
    addBox(world, face + turn * Vec3(0, 1, 0.5f), Vec3(40, 1, 0.5f), Motion::Static, false, 0,
           turn);
    CharacterMover mover(world, player(), Vec3(0.0f));
    Walker walker{mover};
    const float speed = 4.0f, seconds = 4.0f;
    walker.walk(glm::normalize(along - out) * speed, seconds);

    const Vec3 p = mover.position();
    const float alongSpeed = speed / std::sqrt(2.0f);
    EXPECT_NEAR(glm::dot(p - face, out), kRadius + kSkin, 0.005f) << "a skin from the face";
    EXPECT_NEAR(glm::dot(mover.velocity(), along), alongSpeed, 0.05f);
    // Less only the way to the wall, about 3 at 45 degrees.
    EXPECT_GT(glm::dot(p, along), alongSpeed * seconds - 3.5f);
    EXPECT_TRUE(mover.isGrounded());

    walker.walk(-out * speed, 0.5f);
    const Vec3 pressed = mover.position();
    walker.walk(-out * speed, 0.5f);
    EXPECT_LT(glm::length(mover.position() - pressed), 1e-3f);
    EXPECT_NEAR(glm::dot(mover.position() - face, out), kRadius + kSkin, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(EveryFifteenDegrees, WallSlide, ::testing::Range(0, 360, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "turned_" + std::to_string(info.param);
                         });

// A mover standing still rests: pressing it to the ground costs no sweeps. Whatever changes
// near it or under it wakes it, and it then moves as it would have.
struct RestCase {
    const char* name;
    void (*change)(PhysicsWorld&, ColliderId ground, ColliderId nearby, ColliderId far);
    float y;    // where its feet come to be, a skin above what it stands on
    float x;
    bool wakes;
};

void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class Resting : public ::testing::TestWithParam<RestCase> {};

TEST_P(Resting, a_standing_mover_rests_and_wakes_for_what_changes_near_or_under_it) {
    PhysicsWorld world;
    addFloor(world);  // top at 0
    const ColliderId ground =
        addBox(world, Vec3(0, 0.5f, 0), Vec3(1, 0.5f, 1), Motion::Kinematic);  // top at 1
    const ColliderId nearby = addBox(world, Vec3(3, 1, 0), Vec3(0.5f, 1, 0.5f), Motion::Kinematic);
    const ColliderId far = addBox(world, Vec3(20, 1, 0), Vec3(0.5f, 1, 0.5f), Motion::Kinematic);
    CharacterMover mover(world, player(), Vec3(0, 1.2f, 0));
    Walker walker{mover};
    walker.walk(Vec3(0.0f), 0.5f);
    ASSERT_TRUE(mover.isResting());
    ASSERT_NEAR(mover.position().y, 1.0f + kSkin, 0.01f);

    GetParam().change(world, ground, nearby, far);
    walker.walk(Vec3(0.0f), kFrame);
    EXPECT_EQ(mover.isResting(), !GetParam().wakes);
    walker.walk(Vec3(0.0f), 1.0f);
    EXPECT_NEAR(mover.position().y, GetParam().y + kSkin, 0.01f);
    EXPECT_NEAR(mover.position().x, GetParam().x, 0.01f);
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_TRUE(mover.isResting()) << "and rests again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Resting,
    ::testing::Values(
        RestCase{"nothing", [](PhysicsWorld&, ColliderId, ColliderId, ColliderId) {}, 1.0f, 0.0f,
                 false},
        RestCase{"a_far_box_moves",
                 [](PhysicsWorld& w, ColliderId, ColliderId, ColliderId far) {
                     w.setTransform(far, Vec3(20, 1, 5), Quat(1, 0, 0, 0));
                 },
                 1.0f, 0.0f, false},
        RestCase{"its_ground_goes",
                 [](PhysicsWorld& w, ColliderId ground, ColliderId, ColliderId) {
                     w.destroyCollider(ground);
                 },
                 0.0f, 0.0f, true},
        RestCase{"its_ground_is_disabled",
                 [](PhysicsWorld& w, ColliderId ground, ColliderId, ColliderId) {
                     w.setEnabled(ground, false);
                 },
                 0.0f, 0.0f, true},
        RestCase{"its_ground_sinks",
                 [](PhysicsWorld& w, ColliderId ground, ColliderId, ColliderId) {
                     w.setTransform(ground, Vec3(0, 0.25f, 0), Quat(1, 0, 0, 0));
                 },
                 0.75f, 0.0f, true},
        RestCase{"a_box_is_moved_into_it",
                 [](PhysicsWorld& w, ColliderId, ColliderId nearby, ColliderId) {
                     // Its face 0.2 inside the capsule's left side: pushed out to the right.
                     w.setTransform(nearby, Vec3(-0.8f, 2, 0), Quat(1, 0, 0, 0));
                 },
                 1.0f, -0.3f + kRadius + kSkin, true}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

// The yard has no rigid body until something is thrown. A character walking then still moves at
// its pace for any body it meets, and standing still it stands still: a crate put down against
// it after a long walk stays where it was put.
TEST_F(CharacterMoverTest, a_character_that_walked_before_any_body_came_does_not_fling_the_first) {
    CharacterMover mover(world, player(), Vec3(0.0f));
    for (int frame = 0; frame < 120; ++frame) {
        walk(mover, Vec3(3.0f, 0.0f, 0.0f), kFrame);
        world.step(kFrame);
    }
    EXPECT_NEAR(world.velocity(mover.collider()).x, 3.0f, 0.1f);
    world.step(kFrame);
    EXPECT_EQ(world.velocity(mover.collider()), Vec3(0.0f));
    const Vec3 at = mover.position();
    ColliderDesc d;
    d.shape = Shape::box(Vec3(0.25f));
    d.motion = Motion::Dynamic;
    d.position = at + Vec3(kRadius + 0.26f, 0.25f, 0.0f);
    const ColliderId crate = world.createCollider(std::move(d));
    for (int frame = 0; frame < 60; ++frame) world.step(kFrame);
    EXPECT_NEAR(world.position(crate).x, at.x + kRadius + 0.26f, 0.05f);
    EXPECT_LT(glm::length(world.velocity(crate)), 0.05f);
}

}  // namespace
}  // namespace hs
