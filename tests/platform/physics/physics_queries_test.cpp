/*
 * Checks what PhysicsWorld answers to raycasts and sphere overlaps: which colliders are found, at
 * what distance and which are filtered out. The tests build their worlds from simple shapes at
 * round positions, so an expected distance can be worked out from centre and half size. Filters
 * are tested by lining colliders up on one ray, where the nearest collider that is allowed shows
 * which rule was applied. Two longer tests run twin worlds through the same schedule of changes
 * and require equal answters from a repeated query and from one asked after a different query.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/physics_world.h"
#include "tests/platform/physics/physics_test_support.h"

namespace hs {
namespace {

using namespace physics_test;

// Each shape put so that its surface facing the origin is at x = 5, on the +X axis.
struct WallShape {
    const char* name;
    // Creates the wall in the given world and returns its id, so that a test can put each shape
    // alone into a fresh world.
    std::function<ColliderId(PhysicsWorld&)> make;
};

// A flat square of two triangles in the plane x = 5, without thickness. The ray along y = z = 0
// runs exactly through the diagonal the triangles share, so a hit must not be lost on the seam.
// The winding gives a normal towards +X by the right-hand rule, yet the raycast test expects the
// normal to face the ray.
ColliderId meshWall(PhysicsWorld& world) {
    ColliderDesc d;
    d.shape = Shape::mesh({{5, -1, -1}, {5, 1, -1}, {5, 1, 1}, {5, -1, 1}}, {0, 1, 2, 0, 2, 3});
    return world.createCollider(std::move(d));
}

// The surface lies at centre minus half size: 5.5 - 0.5 for the box and 6 - 1 for the sphere. A
// new entry must keep to x = 5, since the limits in the raycast test are built around that
// distance.
const WallShape kWalls[] = {
    {"box", [](PhysicsWorld& w) { return addBox(w, Vec3(5.5f, 0, 0), Vec3(0.5f, 1, 1)); }},
    {"sphere", [](PhysicsWorld& w) { return addSphere(w, Vec3(6, 0, 0), 1.0f); }},
    {"capsule",
     [](PhysicsWorld& w) {
         // The height of 4 includes both caps, so the straight part is 2 long. Centred at y = 0.5
         // it spans -0.5 to 1.5, and the ray at y = 0 meets the straight side, not a cap.
         ColliderDesc d;
         d.shape = Shape::capsule(1.0f, 4.0f);
         d.position = Vec3(6, 0.5f, 0);
         return w.createCollider(std::move(d));
     }},
    {"scaled box",
     [](PhysicsWorld& w) {
         // Scaling by 2 turns the half sizes 0.25, 0.5, 0.5 into 0.5, 1, 1, the same box as the
         // first entry, so a raycast that left the scale out would report 5.25.
         ColliderDesc d;
         d.shape = Shape::box(Vec3(0.25f, 0.5f, 0.5f));
         d.scale = Vec3(2.0f);
         d.position = Vec3(5.5f, 0, 0);
         return w.createCollider(std::move(d));
     }},
    {"mesh", meshWall},
};

TEST(PhysicsRaycast, a_hit_counts_only_when_strictly_nearer_than_the_limit) {
    struct Limit {
        float maxDistance;
        bool hits;
    };
    // The limits lie just beyond, exactly at and just short of the surface. The last one is so
    // large that its square no longer fits in a float, which would matter to code comparing
    // squared distances.
    const Limit limits[] = {{5.001f, true}, {5.0f, false}, {4.999f, false}, {1e30f, true}};
    for (const WallShape& wall : kWalls) {
        PhysicsWorld world;
        const ColliderId id = wall.make(world);
        for (const Limit& l : limits) {
            SCOPED_TRACE(std::string(wall.name) + " limit " + std::to_string(l.maxDistance));
            const auto hit = world.raycast(Vec3(0.0f), Vec3(1, 0, 0), l.maxDistance);
            ASSERT_EQ(hit.has_value(), l.hits);
            // An expected miss has passed the assertion above but has no hit to look into.
            if (!hit) continue;
            EXPECT_NEAR(hit->distance, 5.0f, 1e-5f);
            EXPECT_NEAR(hit->point.x, 5.0f, 1e-5f);
            EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
            EXPECT_EQ(hit->collider, id);
        }
        // Without a limit the wall is still found, and a ray pointing the other way must not find
        // the wall behind its origin.
        EXPECT_TRUE(world.raycast(Vec3(0.0f), Vec3(1, 0, 0)).has_value()) << wall.name;
        EXPECT_FALSE(world.raycast(Vec3(0.0f), Vec3(-1, 0, 0)).has_value()) << wall.name;
    }
}

TEST(PhysicsRaycast, the_nearest_of_several_colliders_is_hit_whatever_their_order) {
    PhysicsWorld world;
    // Created in the order far, near, middle, so taking either the first or the last collider
    // found would give a wrong answer.
    addBox(world, Vec3(10.5f, 0, 0), Vec3(0.5f, 1, 1));
    const ColliderId nearWall = addBox(world, Vec3(3.5f, 0, 0), Vec3(0.5f, 1, 1));
    addBox(world, Vec3(7.5f, 0, 0), Vec3(0.5f, 1, 1));
    // The distance is measured in world units: the near face is at 3.5 - 0.5 = 3, while counting
    // in lengths of the given direction would give 1.5.
    const auto hit = world.raycast(Vec3(0.0f), Vec3(2, 0, 0));  // not of unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearWall);
    EXPECT_FLOAT_EQ(hit->distance, 3.0f);
}

// The near faces along the ray are disabled at 1, trigger at 3, ignored at 5, layer4 at 7 and wall
// at 10. Whatever the filters let through first is the expected hit, so moving one of them changes
// the table below.
TEST(PhysicsRaycast, trigger_setting_ignore_layer_and_mask_decide_what_is_hit) {
    PhysicsWorld world;
    const ColliderId wall = addBox(world, Vec3(10.5f, 0, 0), Vec3(0.5f, 1, 1));
    const ColliderId trigger =
        addBox(world, Vec3(3.5f, 0, 0), Vec3(0.5f, 1, 1), Motion::Static, true);
    const ColliderId ignored = addBox(world, Vec3(5.5f, 0, 0), Vec3(0.5f, 1, 1), Motion::Static,
                                      false, kIgnoreRaycastLayer);
    const ColliderId layer4 =
        addBox(world, Vec3(7.5f, 0, 0), Vec3(0.5f, 1, 1), Motion::Static, false, 4);
    const ColliderId disabled = addBox(world, Vec3(1.5f, 0, 0), Vec3(0.5f, 1, 1));
    world.setEnabled(disabled, false);

    struct Case {
        bool hitTriggers;
        std::uint32_t mask;
        ColliderId expected;
    };
    // With triggers off, the default mask skips the trigger at 3 and the ignored layer at 5 and so
    // arrives at layer4, while the mask of all layers brings the ignored one back. The last mask
    // selects a layer that holds nothing, and an empty id stands for no hit.
    const Case cases[] = {
        {true, kDefaultRaycastLayers, trigger},
        {false, kDefaultRaycastLayers, layer4},
        {false, kAllLayers, ignored},
        {false, 1u << 4, layer4},
        {true, 1u << 0, trigger},
        {false, 1u << 0, wall},
        {true, 1u << 9, ColliderId{}},
    };
    for (const Case& c : cases) {
        // The setting stays on the world between queries, so each case has to set it for itself.
        world.setQueriesHitTriggers(c.hitTriggers);
        const auto hit = world.raycast(Vec3(0.0f), Vec3(1, 0, 0), 100.0f, c.mask);
        EXPECT_EQ(hit ? hit->collider : ColliderId{}, c.expected)
            << "triggers " << c.hitTriggers << " mask " << c.mask;
    }
}

TEST(PhysicsRaycast, a_ray_from_inside_a_collider_passes_out_of_it) {
    PhysicsWorld world;
    const ColliderId wall = addBox(world, Vec3(5.5f, 0, 0), Vec3(0.5f, 1, 1));
    // The look ray starts inside the player's own capsule.
    ColliderDesc d;
    d.shape = Shape::capsule(0.5f, 2.0f);
    // The box, the sphere and the capsule all contain the origin, so the ray has to leave each
    // kind of shape without reporting it.
    addBox(world, Vec3(0.0f), Vec3(0.5f));
    addSphere(world, Vec3(0.0f), 0.5f);
    d.position = Vec3(0.0f);
    world.createCollider(std::move(d));
    const auto hit = world.raycast(Vec3(0.0f), Vec3(1, 0, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
}

TEST(PhysicsRaycast, rotated_and_moved_colliders_are_hit_where_they_are_now) {
    PhysicsWorld world;
    // A 45° turned box of half size 1 at x = 5: its edge faces the origin at x = 5 - 1.414.
    const ColliderId box = addBox(world, Vec3(5, 0, 0), Vec3(1.0f), Motion::Kinematic, false, 0,
                                  glm::angleAxis(glm::radians(45.0f), kUp));
    auto hit = world.raycast(Vec3(0.0f), Vec3(1, 0, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f), 1e-4f);
    // No step is taken between the move and the next rays, so queries must see a new transform at
    // once. The turn is replaced as well: the box is upright again and its near face is at 8 - 1 =
    // 7.
    world.setTransform(box, Vec3(0, 0, 8), Quat(1, 0, 0, 0));
    EXPECT_FALSE(world.raycast(Vec3(0.0f), Vec3(1, 0, 0)).has_value());
    hit = world.raycast(Vec3(0.0f), Vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
}

// The same ray cast every step from an eye that stays put gives, whatever happens around it,
// what a ray cast afresh gives: the twin world casts another ray first each step, so its answer
// is never one kept from the step before.
TEST(PhysicsRaycast, a_ray_cast_again_from_the_same_eye_sees_every_change_on_its_way) {
    struct Scene {
        PhysicsWorld world;
        ColliderId wall, walker, flap, faller, pillar, shrinker;
        explicit Scene() {
            // With triggers left out of queries, the pillar at x = 2 stays transparent until it
            // stops being a trigger at step 100.
            world.setQueriesHitTriggers(false);
            wall = addBox(world, Vec3(10.0f, 0, 0), Vec3(0.5f, 5, 5));
            walker = addBox(world, Vec3(5.0f, 0, 4.0f), Vec3(0.5f), Motion::Kinematic);
            flap = addBox(world, Vec3(3.0f, 0, 0), Vec3(0.2f, 1, 1));
            world.setEnabled(flap, false);
            faller = addSphere(world, Vec3(7.0f, 3.0f, 0.0f), 0.3f, Motion::Dynamic);
            pillar = addBox(world, Vec3(2.0f, 0, 0), Vec3(0.2f, 1, 1));
            world.setTrigger(pillar, true);
            shrinker = addBox(world, Vec3(5.8f, 0, 1.2f), Vec3(0.5f));
        }
        // What happens before step k.
        void act(int k) {
            // The walker's half size of 0.5 reaches the ray at z = 0.5, about step 35. Its last
            // position is z = 0.1, so it stays across the ray with its face at 4.5, behind the
            // flap's 2.8 and the pillar's 1.8.
            if (k < 40) world.setTransform(walker, Vec3(5.0f, 0, 4.0f - 0.1f * float(k)), Quat(1, 0, 0, 0));
            if (k == 50) world.setEnabled(flap, true);
            if (k == 60) world.setLayer(flap, kIgnoreRaycastLayer);
            if (k == 70) world.setLayer(flap, 0);
            if (k == 80) world.setTrigger(flap, true);
            // The flap is a trigger by now and already out of the answer, so destroying it must
            // leave the walker as the hit.
            if (k == 90) world.destroyCollider(flap);
            if (k == 100) world.setTrigger(pillar, false);
            if (k == 110) world.setMotion(pillar, Motion::Kinematic);
            if (k == 120) world.setTransform(pillar, Vec3(2.0f, 3.0f, 0), Quat(1, 0, 0, 0));
            // Half size 1.5 makes the box span z from -0.3 to 2.7 with its face at 5.8 - 1.5 =
            // 4.3, just ahead of the walker at 4.5. Back at scale 1 it starts at z = 0.7, clear of
            // the ray.
            if (k == 130) world.setScale(shrinker, Vec3(3.0f));
            if (k == 140) world.setScale(shrinker, Vec3(1.0f));
            if (k == 150) world.destroyCollider(walker);
            // No trigger is left at this point, so switching the setting must not alter the
            // answer.
            if (k == 200) world.setQueriesHitTriggers(true);
            if (k == 210) world.destroyCollider(wall);
        }
    };
    Scene kept, fresh;
    std::string changes;
    std::optional<RayHit> last;
    for (int k = 0; k < 220; ++k) {
        kept.act(k);
        fresh.act(k);
        kept.world.step(kStep);
        fresh.world.step(kStep);
        const auto a = kept.world.raycast(Vec3(0.0f), Vec3(1, 0, 0), 50.0f);
        (void)fresh.world.raycast(Vec3(0.0f, 0.5f, 0.0f), Vec3(0, 1, 0), 50.0f);
        const auto b = fresh.world.raycast(Vec3(0.0f), Vec3(1, 0, 0), 50.0f);
        // This has to stop the test on a mismatch, because both answers are dereferenced below.
        ASSERT_EQ(a.has_value(), b.has_value()) << "step " << k;
        if (!a) continue;
        // Ids can be compared across the two worlds because both create their colliders in the
        // same order. The distances are compared exactly, without a tolerance.
        EXPECT_EQ(a->collider, b->collider) << "step " << k;
        EXPECT_EQ(a->distance, b->distance) << "step " << k;
        // One bar for each change of collider or distance, counting the first hit, so the length
        // of the string is the number of changes.
        if (!last || last->collider != a->collider || last->distance != a->distance) changes += "|";
        last = a;
    }
    // The answer changed many times over: the walker, the flap, the pillar, the growing box and
    // the falling ball each came onto the ray or left it.
    EXPECT_GE(changes.size(), 10u) << changes;
}

TEST(PhysicsOverlapSphere, is_exact_and_skips_triggers_masked_and_disabled_colliders) {
    PhysicsWorld world;
    std::vector<ColliderId> out;
    const ColliderId box = addBox(world, Vec3(0.0f), Vec3(1.0f));
    const ColliderId layer3 = addSphere(world, Vec3(0, 3, 0), 0.5f, Motion::Kinematic, false, 3);
    // This trigger reaches into every sphere asked about below, yet it must not appear in any
    // result.
    addBox(world, Vec3(0.0f), Vec3(2.0f), Motion::Static, true);
    const ColliderId disabled = addSphere(world, Vec3(0.0f), 1.0f);
    world.setEnabled(disabled, false);

    // Next to the box's corner: the bounding boxes meet, the shapes do not (0.42 away).
    world.overlapSphere(Vec3(1.3f, 1.3f, 0.0f), 0.4f, kAllLayers, out);
    EXPECT_TRUE(out.empty());
    world.overlapSphere(Vec3(1.3f, 1.3f, 0.0f), 0.45f, kAllLayers, out);
    EXPECT_EQ(out, std::vector<ColliderId>{box});

    world.overlapSphere(Vec3(0, 2.2f, 0), 1.5f, kAllLayers, out);
    // The sphere spans y from 0.7 to 3.7, over the box's top at 1 and the ball's bottom at 2.5.
    // The result holds only this query's colliders although the vector still held the box, so a
    // query replaces its content.
    EXPECT_EQ(out, (std::vector<ColliderId>{box, layer3}));
    world.overlapSphere(Vec3(0, 2.2f, 0), 1.5f, 1u << 3, out);
    EXPECT_EQ(out, std::vector<ColliderId>{layer3});
    world.overlapSphere(Vec3(0, 2.2f, 0), 1.5f, ~(1u << 3), out);
    EXPECT_EQ(out, std::vector<ColliderId>{box});
    // Touching is not overlapping.
    world.overlapSphere(Vec3(0, 2, 0), 1.0f, 1u << 0, out);
    EXPECT_TRUE(out.empty());
    world.overlapSphere(Vec3(0, 2, 0), 1.001f, 1u << 0, out);
    EXPECT_EQ(out, std::vector<ColliderId>{box});
}

// The ground check's sphere asked again every step where it stands gives what it gives asked
// afresh, whatever comes near it, changes or goes: the twin world asks about another sphere
// first each step, so its answer is never one kept from the step before.
TEST(PhysicsOverlapSphere, asked_again_in_the_same_place_sees_every_change_within_reach) {
    struct Scene {
        PhysicsWorld world;
        ColliderId walker, flap, faller, pillar, grower, far;
        Scene() {
            walker = addBox(world, Vec3(0, 0, 5.0f), Vec3(0.5f), Motion::Kinematic);
            flap = addBox(world, Vec3(1.5f, 0, 0), Vec3(0.2f, 1, 1));
            world.setEnabled(flap, false);
            faller = addSphere(world, Vec3(0.5f, 4.0f, 0.5f), 0.3f, Motion::Dynamic);
            pillar = addBox(world, Vec3(-1.5f, 0, 0), Vec3(0.2f, 1, 1), Motion::Static, true);
            grower = addBox(world, Vec3(0, 0, -3.0f), Vec3(0.5f));
            far = addBox(world, Vec3(20.0f, 0, 0), Vec3(0.5f), Motion::Kinematic);
        }
        void act(int k) {
            // The walker comes within reach at about z = 2.4 and stops at -0.9, still inside the
            // sphere.
            if (k < 60) world.setTransform(walker, Vec3(0, 0, 5.0f - 0.1f * float(k)), Quat(1, 0, 0, 0));
            if (k == 70) world.setEnabled(flap, true);
            if (k == 80) world.setLayer(flap, 3);
            if (k == 90) world.setLayer(flap, 0);
            if (k == 100) world.setTrigger(pillar, false);
            // At half size 0.5 the box is about 2.55 from the sphere's centre, out of reach. At
            // 1.5 its near face is at z = -1.5 and it counts.
            if (k == 110) world.setScale(grower, Vec3(3.0f));
            if (k == 120) world.setScale(grower, Vec3(1.0f));
            if (k == 130) world.destroyCollider(flap);
            // Moves one unit a step and ends at x = 1, so a collider that began far outside the
            // sphere's surroundings must still be noticed when it arrives.
            if (k > 140 && k < 160) world.setTransform(far, Vec3(20.0f - float(k - 140), 0, 0), Quat(1, 0, 0, 0));
        }
    };
    Scene kept, fresh;
    addFloor(kept.world);
    addFloor(fresh.world);
    std::vector<ColliderId> a, b, last;
    int changes = 0;
    for (int k = 0; k < 170; ++k) {
        kept.act(k);
        fresh.act(k);
        kept.world.step(kStep);
        fresh.world.step(kStep);
        kept.world.overlapSphere(Vec3(0, 1.0f, 0), 2.0f, ~(1u << 3), a);
        // The result is thrown away; the next query overwrites it.
        fresh.world.overlapSphere(Vec3(0, 30.0f, 0), 1.0f, kAllLayers, b);
        fresh.world.overlapSphere(Vec3(0, 1.0f, 0), 2.0f, ~(1u << 3), b);
        ASSERT_EQ(a, b) << "step " << k;
        if (a != last) ++changes;
        last = a;
    }
    // The answer changed many times over: the walker, the flap, the pillar, the growing box, the
    // falling ball and the box from afar each came within reach or left.
    EXPECT_GE(changes, 8) << changes;
}

TEST(PhysicsOverlapSphere, finds_capsules_and_triangle_meshes_by_their_shape) {
    PhysicsWorld world;
    ColliderDesc floor;
    floor.shape = Shape::mesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    const ColliderId mesh = world.createCollider(std::move(floor));
    ColliderDesc pole;
    pole.shape = Shape::capsule(0.25f, 3.0f);
    pole.position = Vec3(3, 1.5f, 0);
    const ColliderId capsule = world.createCollider(std::move(pole));
    std::vector<ColliderId> out;

    // The mesh is a sheet at y = 0. A centre 0.4 above it is within the radius of 0.5, and one 0.6
    // above it is not.
    world.overlapSphere(Vec3(0, 0.4f, 0), 0.5f, kAllLayers, out);
    EXPECT_EQ(out, std::vector<ColliderId>{mesh});
    world.overlapSphere(Vec3(0, 0.6f, 0), 0.5f, kAllLayers, out);
    EXPECT_TRUE(out.empty());
    // Beside the pole's straight part, then above its rounded top.
    world.overlapSphere(Vec3(3.6f, 1.5f, 0), 0.4f, kAllLayers, out);
    EXPECT_EQ(out, std::vector<ColliderId>{capsule});
    // The pole's straight part ends at y = 2.75. From there to (3.3, 3.3) is about 0.63, more than
    // the two radii together, 0.25 + 0.3.
    world.overlapSphere(Vec3(3.3f, 3.3f, 0), 0.3f, kAllLayers, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace hs
