/*
 * Checks the enter, stay and leave events that PhysicsWorld reports between triggers and other
 * colliders. The tests place colliders, step the world and read the events of that step, mostly
 * through eventBetween as one letter, so that a run of steps becomes a string such as ESL. A
 * change has to be made before the step whose letter it should affect. A table of short sequences
 * covers moving, disabling and destroying a visitor; the tests after it cover exact shapes,
 * walking in small steps, event order, layers, fast bodies, teleports and changes made while
 * events are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/physics_world.h"
#include "tests/platform/physics/physics_test_support.h"

namespace hs {
namespace {

using namespace physics_test;

// What happens before a step: where the visitor is put, and what is done to it.
enum class Act { None, Disable, Enable, Destroy, Freeze };

// One step of a sequence. The act is carried out first and the position set after it, so a
// collider disabled in a beat is still moved in that beat.
struct Beat {
    float x;
    Act act = Act::None;
};

struct TriggerCase {
    const char* name;
    Motion visitor;  // the sphere that visits a static box trigger (half size 1 at 0)
    bool visitorTrigger;
    std::vector<Beat> beats;
    const char* expected;  // one letter a step: Enter, Stay, Leave or -
};

// GoogleTest uses this to print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const TriggerCase& c) {
    return os << c.name;
}

class TriggerSequence : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerSequence, gives_the_expected_events_step_by_step) {
    const TriggerCase& c = GetParam();
    PhysicsWorld world;
    world.setGravity(Vec3(0.0f));
    const ColliderId trigger = addBox(world, Vec3(0.0f), Vec3(1.0f), Motion::Static, true);
    // Created where the first beat puts it, so the first step sees a collider standing still and
    // not one that has just come from elsewhere.
    ColliderId visitor =
        addSphere(world, Vec3(c.beats[0].x, 0.0f, 0.0f), 0.5f, c.visitor, c.visitorTrigger);

    std::string got;
    for (const Beat& beat : c.beats) {
        switch (beat.act) {
            case Act::None:
                break;
            case Act::Disable:
                world.setEnabled(visitor, false);
                break;
            case Act::Enable:
                world.setEnabled(visitor, true);
                break;
            case Act::Destroy:
                // The id is kept after the collider is gone. Later beats still look for events
                // under it and must find none.
                world.destroyCollider(visitor);
                break;
            case Act::Freeze:
                // The overlap that was running gets one last leave in the coming step; after that,
                // two static colliders report nothing.
                world.setMotion(visitor, Motion::Static);
                break;
        }
        // A destroyed visitor cannot be moved, but its remaining beats still step the world and
        // add their letters.
        if (world.exists(visitor))
            world.setTransform(visitor, Vec3(beat.x, 0.0f, 0.0f), Quat(1, 0, 0, 0));
        world.step(kStep);
        got += eventBetween(world, trigger, visitor);
    }
    EXPECT_EQ(got, c.expected);
}

// The box reaches 1 and the sphere 0.5, so they overlap while x is within 1.5 of the centre. In
// the first case -3 is clear, -1.2 enters, 0, 0 and 1.2 stay, 3 leaves and the second 3 is silent:
// -ESSSL-. The expected string needs one letter for each beat.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerSequence,
    ::testing::Values(
        TriggerCase{"a kinematic collider passing through enters, stays and leaves",
                    Motion::Kinematic,
                    false,
                    {{-3}, {-1.2f}, {0}, {0}, {1.2f}, {3}, {3}},
                    "-ESSSL-"},
        TriggerCase{"a collider already inside at its first step enters then stays",
                    Motion::Kinematic,
                    false,
                    {{0}, {0}, {0}},
                    "ESS"},
        TriggerCase{"an overlap of a hundredth counts and a gap of a hundredth does not",
                    Motion::Kinematic,
                    false,
                    {{-1.49f}, {-1.51f}, {1.49f}},
                    "ELE"},
        TriggerCase{"disabling during an overlap ends it without a leave; enabling gives a new "
                    "enter",
                    Motion::Kinematic,
                    false,
                    {{0}, {0}, {0, Act::Disable}, {0}, {0, Act::Enable}, {0}, {3}},
                    "ES--ESL"},
        TriggerCase{"removing during an overlap ends it without a leave",
                    Motion::Kinematic,
                    false,
                    {{0}, {0}, {0, Act::Destroy}, {0}},
                    "ES--"},
        TriggerCase{"a static collider inside a static trigger never reports",
                    Motion::Static,
                    false,
                    {{3}, {0}, {0}, {3}},
                    "----"},
        TriggerCase{"a mover made static stops reporting; its overlap ends with a leave",
                    Motion::Kinematic,
                    false,
                    {{0}, {0}, {0, Act::Freeze}, {0}},
                    "ESL-"},
        TriggerCase{"a moving trigger overlapping a static trigger reports",
                    Motion::Kinematic,
                    true,
                    {{3}, {0}, {0}, {3}},
                    "-ESL"},
        TriggerCase{"a disabled collider moved into a trigger reports nothing until enabled",
                    Motion::Kinematic,
                    false,
                    {{3, Act::Disable}, {0}, {0, Act::Enable}, {0}},
                    "--ES"}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the
        // spaces and punctuation of the sentences are replaced. Two names that differ only in
        // punctuation would clash.
        std::string name;
        // The cast to unsigned char is needed because std::isalnum is undefined for negative
        // values other than EOF.
        for (const char* p = info.param.name; *p; ++p)
            name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
        return name;
    });

TEST(PhysicsTriggers, a_rotated_trigger_overlaps_by_its_shape_not_its_bounding_box) {
    PhysicsWorld world;
    const ColliderId trigger = addBox(world, Vec3(0.0f), Vec3(1.0f), Motion::Static, true, 0,
                                      glm::angleAxis(glm::radians(45.0f), kUp));
    // The rotated box reaches 1.41 along X and Z, but its corner region at (1.2, 0, 1.2) is empty.
    const ColliderId corner =
        addSphere(world, Vec3(1.2f, 0.0f, 1.2f), 0.2f, Motion::Kinematic, false);
    // The box's edge points along +X and ends at 1.41. This sphere reaches back to 1.3 and so
    // overlaps it.
    const ColliderId tip = addSphere(world, Vec3(1.5f, 0.0f, 0.0f), 0.2f, Motion::Kinematic, false);
    world.step(kStep);
    // The turned box holds points with |x| + |z| up to 1.41. The sphere's centre has 2.4, which
    // puts it about 0.7 from the face, far more than its radius of 0.2, although it lies within
    // the bounding box.
    EXPECT_EQ(eventBetween(world, trigger, corner), '-');
    EXPECT_EQ(eventBetween(world, trigger, tip), 'E');
}

// The visitor touches no part of the trigger's surface, so a check that only looked for crossing
// surfaces would miss it. Each of the nine pairings of box, sphere and capsule is tried, since a
// pair of kinds may have its own overlap code.
TEST(PhysicsTriggers, a_collider_wholly_inside_a_large_trigger_overlaps_it) {
    const Shape triggers[] = {Shape::box(Vec3(5.0f)), Shape::sphere(5.0f),
                              Shape::capsule(4.0f, 12.0f)};
    const Shape visitors[] = {Shape::box(Vec3(0.3f)), Shape::sphere(0.3f),
                              Shape::capsule(0.3f, 1.8f)};
    for (const Shape& t : triggers) {
        for (const Shape& v : visitors) {
            PhysicsWorld world;
            ColliderDesc zone;
            zone.shape = t;
            zone.trigger = true;
            const ColliderId trigger = world.createCollider(std::move(zone));
            ColliderDesc walker;
            walker.shape = v;
            walker.motion = Motion::Kinematic;
            // Off centre in all three axes, so the two centres do not coincide, yet deep inside
            // even the narrowest trigger.
            walker.position = Vec3(0.5f, 0.2f, -0.4f);
            const ColliderId visitor = world.createCollider(std::move(walker));
            world.step(kStep);
            EXPECT_EQ(eventBetween(world, trigger, visitor), 'E')
                << int(t.kind) << " holding " << int(v.kind);
        }
    }
}

// Round shapes (spheres and capsules, lying or upright) overlap by their true shape: a hundredth
// in counts and a hundredth apart does not, whichever part of the capsule is met.
TEST(PhysicsTriggers, spheres_and_capsules_meet_by_their_shape_to_a_hundredth) {
    struct Case {
        const char* name;
        Shape visitor;
        Quat turn;   // of the visitor
        Vec3 touch;  // where the visitor just touches the trigger capsule (radius 0.5, height 3, upright at 0)
        Vec3 out;    // the way out from there
    };
    const Quat upright(1, 0, 0, 0);
    // A quarter turn about the forward axis lays the capsule's long axis along X.
    const Quat lying = glm::angleAxis(glm::radians(90.0f), kForward);
    // Each touch point adds the two reaches: 0.5 + 0.3 = 0.8 at the side and 1.5 + 0.3 = 1.8 over
    // the cap. The lying capsule has a straight part reaching 0.6 either way, so at x = 0.6 its
    // inner end is right above the cap, at 1.5 + 0.4 = 1.9. End on, it reaches 1 along X, giving
    // 0.5 + 1 = 1.5.
    const Case cases[] = {
        {"sphere at the side", Shape::sphere(0.3f), upright, Vec3(0.8f, 0, 0), Vec3(1, 0, 0)},
        {"sphere over the cap", Shape::sphere(0.3f), upright, Vec3(0, 1.8f, 0), Vec3(0, 1, 0)},
        {"upright capsule beside", Shape::capsule(0.4f, 2.0f), upright, Vec3(0, 0.5f, 0.9f), Vec3(0, 0, 1)},
        {"lying capsule over the cap", Shape::capsule(0.4f, 2.0f), lying, Vec3(0.6f, 1.9f, 0), Vec3(0, 1, 0)},
        {"lying capsule end on", Shape::capsule(0.4f, 2.0f), lying, Vec3(1.5f, 0, 0), Vec3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        // A negative offset pushes the visitor a hundredth into the trigger and must give an
        // enter; a positive one leaves a gap of a hundredth and must give nothing.
        for (float along : {-0.01f, 0.01f}) {
            // With a new world for each placement, an overlap can only show up as an enter, never
            // as the stay of an earlier one.
            PhysicsWorld world;
            ColliderDesc zone;
            zone.shape = Shape::capsule(0.5f, 3.0f);
            zone.trigger = true;
            const ColliderId trigger = world.createCollider(std::move(zone));
            ColliderDesc walker;
            walker.shape = c.visitor;
            walker.motion = Motion::Kinematic;
            walker.position = c.touch + c.out * along;
            walker.rotation = c.turn;
            const ColliderId visitor = world.createCollider(std::move(walker));
            world.step(kStep);
            EXPECT_EQ(eventBetween(world, trigger, visitor), along < 0 ? 'E' : '-') << c.name << " " << along;
        }
    }
}

// A turned box zone meets spheres, capsules and boxes by its faces to a hundredth, and boxes
// whose bounding boxes meet it near a corner but whose shapes do not, not at all.
TEST(PhysicsTriggers, a_turned_box_meets_round_shapes_and_boxes_by_its_faces_to_a_hundredth) {
    struct Case {
        const char* name;
        Shape visitor;
        Quat turn;   // of the visitor, in the zone's frame
        Vec3 touch;  // in the zone's frame (half size 1, 0.5, 2): where the visitor just touches
        Vec3 out;    // the way out from there
    };
    const Quat upright(1, 0, 0, 0);
    const Quat lying = glm::angleAxis(glm::radians(90.0f), kForward);
    const Quat eighth = glm::angleAxis(glm::radians(45.0f), kUp);
    // The zone's half size along the way out plus the visitor's reach gives the touch point: 1 +
    // 0.3 = 1.3 beside, 0.5 + 0.4 = 0.9 for the lying capsule on top, and -(0.5 + 1) = -1.5 for
    // the upright capsule below. The turn of the last box is about the vertical, so its reach
    // upwards stays 0.3.
    const Case cases[] = {
        {"sphere beside", Shape::sphere(0.3f), upright, Vec3(1.3f, 0.2f, 0.5f), Vec3(1, 0, 0)},
        {"sphere over the top", Shape::sphere(0.3f), upright, Vec3(0.3f, 0.8f, -1), Vec3(0, 1, 0)},
        {"upright capsule at the end", Shape::capsule(0.4f, 2.0f), upright, Vec3(0.2f, 0, 2.4f), Vec3(0, 0, 1)},
        {"lying capsule end on", Shape::capsule(0.4f, 2.0f), lying, Vec3(2.0f, 0, 0), Vec3(1, 0, 0)},
        {"lying capsule over the top", Shape::capsule(0.4f, 2.0f), lying, Vec3(0, 0.9f, 0.5f), Vec3(0, 1, 0)},
        {"upright capsule under", Shape::capsule(0.4f, 2.0f), upright, Vec3(-0.5f, -1.5f, 1.0f), Vec3(0, -1, 0)},
        {"box beside", Shape::box(Vec3(0.3f)), upright, Vec3(-1.3f, 0, 0.7f), Vec3(-1, 0, 0)},
        {"turned box over the top", Shape::box(Vec3(0.3f)), eighth, Vec3(0.2f, 0.8f, 0), Vec3(0, 1, 0)},
    };
    // The zone is turned and also stands away from the origin, so an overlap test that dropped
    // either the rotation or the position would fail.
    const Quat zoneTurn = glm::angleAxis(glm::radians(30.0f), kUp);
    for (const Case& c : cases) {
        for (float along : {-0.01f, 0.01f}) {
            PhysicsWorld world;
            ColliderDesc zone;
            zone.shape = Shape::box(Vec3(1.0f, 0.5f, 2.0f));
            zone.trigger = true;
            zone.position = Vec3(3.0f, 1.0f, -2.0f);
            zone.rotation = zoneTurn;
            const ColliderId trigger = world.createCollider(std::move(zone));
            ColliderDesc walker;
            walker.shape = c.visitor;
            walker.motion = Motion::Kinematic;
            // Touch point and way out are given in the zone's frame. They are turned with the zone
            // first and then shifted to its position; adding the position before turning would
            // swing the visitor around the world's origin.
            walker.position = Vec3(3.0f, 1.0f, -2.0f) + zoneTurn * (c.touch + c.out * along);
            // The right-hand factor applies first: the visitor gets its own turn and is then
            // turned along with the zone.
            walker.rotation = zoneTurn * c.turn;
            const ColliderId visitor = world.createCollider(std::move(walker));
            world.step(kStep);
            EXPECT_EQ(eventBetween(world, trigger, visitor), along < 0 ? 'E' : '-') << c.name << " " << along;
        }
    }
    // Off a corner of the zone a small turned box sits within the zone's bounding box but
    // apart from the zone itself.
    PhysicsWorld world;
    const ColliderId trigger = addBox(world, Vec3(0.0f), Vec3(1.0f), Motion::Static, true, 0, eighth);
    ColliderDesc walker;
    walker.shape = Shape::box(Vec3(0.2f));
    walker.motion = Motion::Kinematic;
    // The corner nearest the zone is at (0.85, 0.85). Its |x| + |z| is 1.7 against the zone's
    // 1.41, a gap of about 0.2, while the zone's bounding box reaches 1.41 on both axes and
    // contains that corner.
    walker.position = Vec3(1.05f, 0.0f, 1.05f);
    const ColliderId visitor = world.createCollider(std::move(walker));
    world.step(kStep);
    EXPECT_EQ(eventBetween(world, trigger, visitor), '-');
}

// Walking in small steps, as characters do, a mover meets a zone and a ray on the very step its
// shape reaches them and parts from them on the step it leaves; whichever of the two walks.
TEST(PhysicsTriggers, a_mover_walking_in_small_steps_meets_zones_and_rays_on_time) {
    // The second round swaps the roles: the trigger moves and the sphere is static. An overlap has
    // to be noticed whichever side caused it.
    for (const bool zoneWalks : {false, true}) {
        PhysicsWorld world;
        world.setGravity(Vec3(0.0f));
        // The zone (half size 1) and the sphere (radius 0.5) touch while 1.5 apart.
        const ColliderId zone =
            addBox(world, Vec3(0.0f), Vec3(1.0f), zoneWalks ? Motion::Kinematic : Motion::Static, true);
        const ColliderId sphere = addSphere(world, Vec3(zoneWalks ? 0.0f : -3.0f, 0.0f, 0.0f), 0.5f,
                                            zoneWalks ? Motion::Static : Motion::Kinematic, false);
        const ColliderId walker = zoneWalks ? zone : sphere;
        std::string got, want;
        for (int k = 1; k <= 120; ++k) {
            // x runs from -2.949 to 3.001 in steps of 0.05. The extra 0.001 keeps it off the exact
            // limits, such as 1.5, where rounding would decide: step 30 gives -1.499, an enter,
            // and step 90 gives 1.501, the leave.
            const float x = -3.0f + 0.05f * float(k) + 0.001f;
            // A walking zone goes the opposite way, so the sphere's offset from the zone is x in
            // both rounds and the same expected string fits both.
            world.setTransform(walker, Vec3(zoneWalks ? -x : x, 0.0f, 0.0f), Quat(1, 0, 0, 0));
            world.step(kStep);
            got += eventBetween(world, zone, sphere);
            // Touching while less than 1.5 apart.
            const float before = x - 0.05f;
            // The four cases follow from overlapping now and overlapping before: both is a stay,
            // only now an enter, only before a leave, neither nothing.
            want += std::fabs(x) < 1.5f ? (std::fabs(before) < 1.5f ? 'S' : 'E')
                                        : (std::fabs(before) < 1.5f ? 'L' : '-');
            // A ray along z, clear of the one standing still, meets the walker while it spans the ray.
            const bool onRay = std::fabs(x - 2.5f) < (zoneWalks ? 1.0f : 0.5f);
            // When the zone walks, the ray has to hit a trigger, so this relies on a new world
            // letting queries hit triggers.
            const auto hit = world.raycast(Vec3(zoneWalks ? -2.5f : 2.5f, 0.0f, -5.0f), Vec3(0, 0, 1), 100.0f);
            EXPECT_EQ(hit && hit->collider == walker, onRay) << "zone walks " << zoneWalks << " x " << x;
        }
        EXPECT_EQ(got, want) << "zone walks " << zoneWalks;
    }
}

TEST(PhysicsTriggers, events_come_in_creation_order_and_name_the_trigger_first) {
    PhysicsWorld world;
    // The visitor is created between the triggers, so it is the older one of some pairs.
    const ColliderId t1 = addBox(world, Vec3(0.0f), Vec3(1.0f), Motion::Static, true);
    const ColliderId visitor = addSphere(world, Vec3(0.0f), 0.5f, Motion::Kinematic, false);
    const ColliderId t2 = addBox(world, Vec3(0.5f, 0, 0), Vec3(1.0f), Motion::Static, true);
    const ColliderId t3 = addSphere(world, Vec3(-0.5f, 0, 0), 1.0f, Motion::Static, true);
    world.step(kStep);
    const auto events = world.triggerEvents();
    // The events are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].trigger, t1);
    EXPECT_EQ(events[1].trigger, t2);
    EXPECT_EQ(events[2].trigger, t3);
    for (const TriggerEvent& e : events) {
        EXPECT_EQ(e.other, visitor);
        EXPECT_EQ(e.phase, TriggerPhase::Enter);
    }
}

TEST(PhysicsTriggers, a_trigger_disabled_while_overlapping_ends_silently_and_enters_again) {
    PhysicsWorld world;
    const ColliderId trigger = addBox(world, Vec3(0.0f), Vec3(1.0f), Motion::Static, true);
    const ColliderId visitor = addSphere(world, Vec3(0.0f), 0.5f, Motion::Kinematic, false);
    std::string got;
    for (int i = 0; i < 5; ++i) {
        // The step after disabling gives no leave, and the step after enabling gives a fresh enter
        // instead of a stay, although nothing has moved: ES, a gap, then ES.
        if (i == 2) world.setEnabled(trigger, false);
        if (i == 3) world.setEnabled(trigger, true);
        world.step(kStep);
        got += eventBetween(world, trigger, visitor);
    }
    EXPECT_EQ(got, "ES-ES");
}

TEST(PhysicsTriggers, layers_that_do_not_collide_do_not_report_either_way) {
    for (bool triggerFirst : {true, false}) {
        PhysicsWorld world;
        LayerMatrix layers;
        // The pair is switched off once as (5, 6) and once as (6, 5). Both must silence it, so the
        // order of the arguments may not matter.
        if (triggerFirst)
            layers.set(5, 6, false);
        else
            layers.set(6, 5, false);
        world.setLayerMatrix(layers);
        const ColliderId trigger = addBox(world, Vec3(0.0f), Vec3(1.0f), Motion::Static, true, 5);
        const ColliderId visitor = addSphere(world, Vec3(0.0f), 0.5f, Motion::Kinematic, false, 6);
        // On a layer that still collides with the trigger's. Its enter shows that the silence of
        // the other visitor comes from the matrix and not from a trigger that reports nothing at
        // all.
        const ColliderId friendly = addSphere(world, Vec3(0.0f), 0.5f, Motion::Kinematic, false, 7);
        world.step(kStep);
        EXPECT_EQ(eventBetween(world, trigger, visitor), '-') << triggerFirst;
        EXPECT_EQ(eventBetween(world, trigger, friendly), 'E') << triggerFirst;
    }
}

TEST(PhysicsTriggers, a_fast_small_body_does_not_cross_a_thin_trigger_unseen) {
    PhysicsWorld world;
    world.setGravity(Vec3(0.0f));
    // 0.1 thick; the bullet covers 1 unit a step, so it is never inside at the end of a step.
    const ColliderId trigger =
        addBox(world, Vec3(0.5f, 0.0f, 0.0f), Vec3(0.05f, 1.0f, 1.0f), Motion::Static, true);
    ColliderDesc d;
    d.shape = Shape::sphere(0.05f);
    d.motion = Motion::Dynamic;
    // 50 × 0.02 = 1 unit a step. The first step goes from 0 to 1 across the trigger at 0.45 to
    // 0.55 and must report the enter; the second moves on to 2 and reports the leave; the third is
    // silent.
    d.body.velocity = Vec3(50.0f, 0.0f, 0.0f);
    d.body.mass = 0.01f;
    const ColliderId bullet = world.createCollider(std::move(d));
    std::string got;
    for (int i = 0; i < 3; ++i) {
        world.step(kStep);
        got += eventBetween(world, trigger, bullet);
    }
    EXPECT_EQ(got, "EL-");
    // Three steps of one unit end near 3, so passing 2 shows that the trigger did not hold the
    // bullet back.
    EXPECT_GT(world.position(bullet).x, 2.0f);
}

TEST(PhysicsTriggers, a_teleport_across_a_trigger_is_not_swept) {
    PhysicsWorld world;
    const ColliderId trigger =
        addBox(world, Vec3(0.5f, 0.0f, 0.0f), Vec3(0.05f, 1.0f, 1.0f), Motion::Static, true);
    const ColliderId visitor = addSphere(world, Vec3(0.0f), 0.05f, Motion::Kinematic, false);
    // Takes the starting place as settled, so that the jump below is a change between two steps
    // and not part of the first placement.
    world.step(kStep);
    // The straight way from 0 to 1 leads through the trigger, but setTransform counts as a jump:
    // only the place at the end matters, and there the sphere starts at 0.95, well past the
    // trigger's far face at 0.55.
    world.setTransform(visitor, Vec3(1.0f, 0.0f, 0.0f), Quat(1, 0, 0, 0));
    world.step(kStep);
    EXPECT_EQ(eventBetween(world, trigger, visitor), '-');
}

TEST(PhysicsTriggers, a_thrown_body_passes_a_trigger_and_lands_on_the_floor) {
    PhysicsWorld world;
    addFloor(world);
    const ColliderId trigger =
        addBox(world, Vec3(2.0f, 1.5f, 0.0f), Vec3(0.25f, 0.5f, 1.0f), Motion::Static, true);
    ColliderDesc d;
    d.shape = Shape::box(Vec3(0.2f));
    d.motion = Motion::Dynamic;
    d.body.mass = 0.5f;
    d.position = Vec3(0.0f, 1.0f, 0.0f);
    const ColliderId pie = world.createCollider(std::move(d));
    // One step of force gives the throw's initial velocity (force × step / mass).
    const Vec3 throwVelocity(4.0f, 4.0f, 0.0f);
    // The force is 4 × 0.5 / 0.02 = 100 on each axis. Over one step it adds 100 × 0.02 / 0.5 = 4
    // to the speed. The mass set above and the 0.5 here have to agree.
    world.addForce(pie, throwVelocity * 0.5f / kStep);

    std::string got;
    for (int i = 0; i < 200; ++i) {
        world.step(kStep);
        const char e = eventBetween(world, trigger, pie);
        // Adds a letter only when it differs from the last one and skips silent steps, so a stay
        // of any length counts once. ESL then means a single pass; touching the trigger a second
        // time would add more letters.
        if (e != '-' && (got.empty() || got.back() != e)) got += e;
    }
    EXPECT_EQ(got, "ESL");
    const Vec3 rest = world.position(pie);
    // The box has a half size of 0.2, so lying flat on the floor at y = 0 its centre is at 0.2.
    EXPECT_NEAR(rest.y, 0.2f, 0.02f);
    // The trigger ends at x = 2.25, so the body has come to lie beyond it and was not stopped
    // inside.
    EXPECT_GT(rest.x, 2.5f);
    EXPECT_LT(glm::length(world.velocity(pie)), 0.5f);
}

TEST(PhysicsTriggers, removing_a_collider_during_event_delivery_keeps_the_events_readable) {
    PhysicsWorld world;
    const ColliderId trigger = addBox(world, Vec3(0.0f), Vec3(1.0f), Motion::Static, true);
    const ColliderId a = addSphere(world, Vec3(0.0f), 0.5f, Motion::Kinematic, false);
    const ColliderId b = addSphere(world, Vec3(0.2f, 0, 0), 0.5f, Motion::Kinematic, false);
    world.step(kStep);
    ASSERT_EQ(world.triggerEvents().size(), 2u);
    int delivered = 0;
    // Disabling the trigger at the first event must leave the list being walked intact, so the
    // second visitor's event is still delivered. The count below would be 1 if the pair were
    // dropped at once.
    for (const TriggerEvent& e : world.triggerEvents()) {
        // A handler that switches its own trigger off at once, as a dirt spot does.
        if (world.exists(e.trigger)) world.setEnabled(e.trigger, false);
        ++delivered;
    }
    EXPECT_EQ(delivered, 2);
    world.step(kStep);
    // The next step replaces the old events. The overlaps of the disabled trigger ended without a
    // leave, so nothing is reported for either visitor.
    EXPECT_TRUE(world.triggerEvents().empty());
    EXPECT_EQ(eventBetween(world, trigger, a), '-');
    EXPECT_EQ(eventBetween(world, trigger, b), '-');
}

}  // namespace
}  // namespace hs
