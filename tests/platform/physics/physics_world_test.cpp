/*
 * Drives a PhysicsWorld through whole scenes and checks the motion, ray hits and events that come
 * out. Each test builds its own world, so nothing carries over from one to another. Bodies are
 * placed and changed between calls to step, and the results are read back by ColliderId
 * afterwards. Expected values are worked out from kStep, which the first test pins at 0.02 s, so
 * 50 steps make one second. Resting and falling checks leave enough steps for the motion to finish
 * and use loose tolerances, while single-step checks are tight.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "tests/platform/physics/physics_test_support.h"

namespace hs {
namespace {

using namespace physics_test;

// Builds a dynamic collider, the kind that forces and gravity move. Whatever is not set here keeps
// the ColliderDesc defaults.
ColliderId addBody(PhysicsWorld& world, Shape shape, Vec3 position, float mass = 1.0f,
                   int layer = 0) {
    ColliderDesc d;
    d.shape = std::move(shape);
    d.motion = Motion::Dynamic;
    d.position = position;
    d.layer = layer;
    d.body.mass = mass;
    return world.createCollider(std::move(d));
}

TEST(PhysicsWorld, a_force_changes_velocity_by_force_times_step_over_mass_for_one_step) {
    PhysicsWorld world;
    world.setGravity(Vec3(0.0f));
    const ColliderId body = addBody(world, Shape::sphere(0.1f), Vec3(0.0f), 2.0f);
    // The two forces add up before the step: 20 along x on mass 2 gives 20 * 0.02 / 2 = 0.2, and
    // -4 along z gives -0.04.
    world.addForce(body, Vec3(10.0f, 0.0f, -4.0f));
    world.addForce(body, Vec3(10.0f, 0.0f, 0.0f));
    world.step(kStep);
    EXPECT_NEAR(world.velocity(body).x, 20.0f * kStep / 2.0f, 1e-6f);
    EXPECT_NEAR(world.velocity(body).z, -4.0f * kStep / 2.0f, 1e-6f);
    // No force is added again, so an unchanged 0.2 shows that forces are dropped after the step
    // that used them.
    world.step(kStep);
    EXPECT_NEAR(world.velocity(body).x, 0.2f, 1e-6f);
    // Two full steps of travel at 0.2 make 0.008, so the first step must already move the body
    // with its new velocity.
    EXPECT_NEAR(world.position(body).x, 0.2f * 2 * kStep, 1e-5f);
}

TEST(PhysicsWorld, a_body_falls_onto_the_floor_and_rests_there) {
    PhysicsWorld world;
    addFloor(world);
    const ColliderId body = addBody(world, Shape::box(Vec3(0.25f)), Vec3(0, 3, 0));
    world.step(kStep);
    EXPECT_NEAR(world.velocity(body).y, -9.81f * kStep, 1e-4f);
    // Three seconds; the 2.75 drop itself takes about 0.75, and the rest lets the body settle.
    for (int i = 0; i < 150; ++i) world.step(kStep);
    EXPECT_NEAR(world.position(body).y, 0.25f, 0.02f);
    EXPECT_NEAR(world.velocity(body).y, 0.0f, 0.05f);
}

TEST(PhysicsWorld, a_body_without_gravity_floats_and_a_teleport_keeps_its_velocity) {
    PhysicsWorld world;
    const ColliderId body = addBody(world, Shape::sphere(0.5f), Vec3(0, 3, 0));
    world.setUseGravity(body, false);
    world.setVelocity(body, Vec3(1, 0, 0));
    world.step(kStep);
    // The move also resets x to 0, so the x of one kStep checked below comes only from the
    // velocity that survived it.
    world.setTransform(body, Vec3(0, 10, 0), glm::angleAxis(1.0f, kUp));
    EXPECT_EQ(world.position(body), Vec3(0, 10, 0));
    world.step(kStep);
    EXPECT_NEAR(world.position(body).x, kStep, 1e-5f);
    EXPECT_NEAR(world.position(body).y, 10.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(world.rotation(body)), 1.0f, 1e-4f);
}

TEST(PhysicsWorld, a_shape_centre_offsets_the_body_but_positions_name_the_object) {
    PhysicsWorld world;
    addFloor(world);
    // A box whose shape hangs 1 above its object's origin comes to rest with the origin 1 lower.
    const ColliderId body = addBody(world, Shape::box(Vec3(0.5f), Vec3(0, 1, 0)), Vec3(0, 4, 0));
    EXPECT_EQ(world.position(body), Vec3(0, 4, 0));
    for (int i = 0; i < 150; ++i) world.step(kStep);
    // The shape's centre rests at 0.5, its half height, and the origin is 1 below that. The box's
    // top is then at 1, where the ray lands.
    EXPECT_NEAR(world.position(body).y, -0.5f, 0.02f);
    const auto hit = world.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, body);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);
}

TEST(PhysicsWorld, a_fast_small_body_does_not_pass_through_a_thin_wall) {
    PhysicsWorld world;
    world.setGravity(Vec3(0.0f));
    addBox(world, Vec3(3.0f, 0, 0), Vec3(0.05f, 2, 2));
    const ColliderId bullet = addBody(world, Shape::sphere(0.05f), Vec3(0.0f), 0.01f);
    // At 50 the bullet covers 1 per step, far more than the wall's thickness, so testing only the
    // end position of a step could miss the wall.
    world.setVelocity(bullet, Vec3(50, 0, 0));
    for (int i = 0; i < 20; ++i) world.step(kStep);
    EXPECT_LT(world.position(bullet).x, 3.0f);
}

TEST(PhysicsWorld, layers_that_do_not_collide_let_bodies_through_whichever_way_set) {
    struct Case {
        int setA, setB;  // the matrix entry turned off
        bool lands;
    };
    // The first two cases name the same pair in either order. The third turns off an unrelated
    // pair and shows that the body still lands.
    const Case cases[] = {{8, 9, false}, {9, 8, false}, {8, 10, true}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        LayerMatrix layers;
        layers.set(c.setA, c.setB, false);
        EXPECT_FALSE(layers.collides(c.setB, c.setA));
        world.setLayerMatrix(layers);
        addFloor(world, 9);
        const ColliderId body = addBody(world, Shape::sphere(0.25f), Vec3(0, 1, 0), 1.0f, 8);
        for (int i = 0; i < 60; ++i) world.step(kStep);
        // A body that lands rests near 0.25; one let through falls about 7 in these 1.2 seconds,
        // so the sign of y is enough.
        EXPECT_EQ(world.position(body).y > 0.0f, c.lands) << c.setA << "," << c.setB;
    }
}

TEST(PhysicsWorld, changing_the_matrix_or_a_layer_later_takes_effect_at_once) {
    PhysicsWorld world;
    addFloor(world, 9);
    const ColliderId body = addBody(world, Shape::sphere(0.25f), Vec3(0, 0.3f, 0), 1.0f, 8);
    for (int i = 0; i < 30; ++i) world.step(kStep);
    ASSERT_GT(world.position(body).y, 0.2f);
    LayerMatrix layers;
    layers.set(8, 9, false);
    world.setLayerMatrix(layers);
    // The body already rests on the floor here, so the new matrix has to end an existing contact,
    // not just prevent a new one.
    for (int i = 0; i < 30; ++i) world.step(kStep);
    EXPECT_LT(world.position(body).y, 0.0f);
    world.setTransform(body, Vec3(0, 0.3f, 0), Quat(1, 0, 0, 0));
    // A teleport keeps the velocity, so the speed gained while falling must be cleared before the
    // body is put back.
    world.setVelocity(body, Vec3(0.0f));
    // Only the pair 8 and 9 is off; on layer 7 the body meets the floor again.
    world.setLayer(body, 7);
    for (int i = 0; i < 30; ++i) world.step(kStep);
    EXPECT_GT(world.position(body).y, 0.2f);
}

TEST(PhysicsWorld, removing_the_ground_under_a_resting_body_lets_it_fall) {
    PhysicsWorld world;
    const ColliderId floor = addFloor(world);
    const ColliderId body = addBody(world, Shape::box(Vec3(0.25f)), Vec3(0, 0.25f, 0));
    for (int i = 0; i < 300; ++i) world.step(kStep);  // long enough to fall asleep
    // A sleeping body is not simulated until something wakes it, so the removal has to do so or
    // the body would hang in the air.
    world.destroyCollider(floor);
    for (int i = 0; i < 30; ++i) world.step(kStep);
    EXPECT_LT(world.position(body).y, -0.5f);
}

// Static colliders sit outside the world's per-step work; one moved by code is still found,
// stood on and met where it is now.
TEST(PhysicsWorld, a_static_collider_moved_by_code_is_hit_stood_on_and_met_where_it_is_now) {
    PhysicsWorld world;
    const ColliderId floor = addFloor(world);
    const ColliderId body = addBody(world, Shape::box(Vec3(0.25f)), Vec3(0, 0.25f, 0));
    const ColliderId zone = addBox(world, Vec3(20, 0, 0), Vec3(1.0f), Motion::Static, true);
    const ColliderId visitor = addSphere(world, Vec3(0, 5, 20), 0.3f, Motion::Kinematic);
    for (int i = 0; i < 300; ++i) world.step(kStep);  // long enough to fall asleep
    // The floor's top is 0.5 above its position, so it is now at -2. The box rests at -2 + 0.25 =
    // -1.75, and the ray from y = 10 travels 12.
    world.setTransform(floor, Vec3(0, -2.5f, 0), Quat(1, 0, 0, 0));
    world.setTransform(zone, Vec3(0, 5, 20), Quat(1, 0, 0, 0));
    world.step(kStep);
    EXPECT_EQ(eventBetween(world, zone, visitor), 'E');
    for (int i = 0; i < 120; ++i) world.step(kStep);
    EXPECT_NEAR(world.position(body).y, -1.75f, 0.05f);
    // Cast at x and z of 5 to pass beside the box and reach the floor.
    const auto hit = world.raycast(Vec3(5, 10, 5), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
    EXPECT_NEAR(hit->distance, 12.0f, 1e-3f);
    world.setTransform(zone, Vec3(20, 0, 0), Quat(1, 0, 0, 0));
    world.step(kStep);
    EXPECT_EQ(eventBetween(world, zone, visitor), 'L');
}

TEST(PhysicsWorld, a_kinematic_body_pushes_rigid_bodies_and_a_trigger_body_falls_through) {
    PhysicsWorld world;
    addFloor(world);
    const ColliderId ghost = addBody(world, Shape::sphere(0.25f), Vec3(0, 0.5f, 0));
    world.setTrigger(ghost, true);
    const ColliderId crate = addBody(world, Shape::box(Vec3(0.25f)), Vec3(3, 0.25f, 0));
    const ColliderId door = addBox(world, Vec3(2, 0.5f, 0), Vec3(0.1f, 0.5f, 1), Motion::Kinematic);
    for (int i = 1; i <= 50; ++i) {
        // The door is moved 0.04 before every step, from x = 2 to 4. The crate starts at 3, inside
        // that path, so it passes 3.5 only if pushed.
        world.setTransform(door, Vec3(2 + i * 0.04f, 0.5f, 0), Quat(1, 0, 0, 0));
        world.step(kStep);
    }
    EXPECT_LT(world.position(ghost).y, -1.0f);
    EXPECT_GT(world.position(crate).x, 3.5f);
}

TEST(PhysicsWorld, ids_of_removed_colliders_stay_invalid_when_slots_are_reused) {
    PhysicsWorld world;
    const ColliderId a = addSphere(world, Vec3(0.0f), 1.0f);
    world.destroyCollider(a);
    // Created right after the removal so that it can take over the freed slot; the old id must
    // still not match it.
    const ColliderId b = addSphere(world, Vec3(0.0f), 1.0f);
    EXPECT_FALSE(world.exists(a));
    EXPECT_TRUE(world.exists(b));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(world.exists(ColliderId{}));
    EXPECT_EQ(world.colliderCount(), 1u);
    // The creation order keeps counting across removals and does not restart with a reused slot.
    EXPECT_GT(world.creationOrder(b), 1u);
    world.destroyCollider(a);  // a second removal is harmless
    EXPECT_TRUE(world.exists(b));
}

TEST(PhysicsWorld, scaling_a_collider_scales_its_shape_and_centre) {
    PhysicsWorld world;
    ColliderDesc d;
    d.shape = Shape::sphere(0.5f, Vec3(1, 0, 0));
    const ColliderId ball = world.createCollider(std::move(d));
    // The scale is uneven on purpose: a radius scaled by y or z would stay 0.5 and put the hit at
    // 2.5 instead of 3.
    world.setScale(ball, Vec3(2.0f, 1.0f, 1.0f));
    const auto hit = world.raycast(Vec3(10, 0, 0), Vec3(-1, 0, 0));
    ASSERT_TRUE(hit);
    // The centre moves to x = 2 and the radius follows the largest scale, 1.
    EXPECT_NEAR(hit->point.x, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace hs
