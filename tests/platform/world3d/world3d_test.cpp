// Physics and navigation through scene objects and their components, in the real frame loop.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"
#include "tests/support/engine_fixture.h"

namespace hs::test {
namespace {

// Counts the trigger calls its object receives, by the other collider's tag.
class TriggerLog : public Component {
    HS_COMPONENT(TriggerLog, Component)
public:
    int enters = 0, stays = 0, exits = 0;
    std::string lastTag;
    void onTriggerEnter(Collider& o) override {
        ++enters;
        lastTag = o.object().tag();
    }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
};

// Handles what its base handles and declares nothing of its own.
class TriggerLogHeir : public TriggerLog {
    HS_COMPONENT(TriggerLogHeir, TriggerLog)
};

class World3d : public EngineTest {
protected:
    World3d() {
        registerClass<TriggerLog>();
        registerClass<TriggerLogHeir>();
    }
};

TEST_F(World3d, a_character_walking_through_a_trigger_enters_stays_and_leaves) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Floor", "components": [{"class": "BoxCollider", "size": [40, 1, 40], "center": [0, -0.5, 0]}]},
        {"name": "Zone", "position": [0, 1, 5], "components": [
            {"class": "BoxCollider", "isTrigger": true, "size": [4, 2, 1]}, {"class": "TriggerLog"}]},
        {"name": "Player", "tag": "Player", "position": [0, 0.1, 0], "components": [
            {"class": "CharacterController", "center": [0, 1, 0]}, {"class": "TriggerLog"}]}]})"));
    auto* player = world.findByPath("/Player")->getComponent<CharacterController>();
    auto* zone = world.findByPath("/Zone")->getComponent<TriggerLog>();
    auto* seen = world.findByPath("/Player")->getComponent<TriggerLog>();
    world.frame(1.0f / 60);
    for (int i = 0; i < 120; ++i) {  // 2 s at 5 units/s: from z 0 to z 10
        player->move(Vec3(0, -0.1f, 5.0f / 60.0f));
        world.frame(1.0f / 60);
    }
    EXPECT_EQ(zone->enters, 1) << zone->exits << " " << zone->stays;
    EXPECT_EQ(zone->lastTag, "Player");
    EXPECT_GT(zone->stays, 0);
    EXPECT_EQ(zone->exits, 1);
    EXPECT_EQ(seen->enters, 1);  // both objects are told
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(player->transform().position().z, 10.0f, 0.2f);
}

TEST_F(World3d, hiding_a_collider_during_an_overlap_ends_it_without_a_leave_and_showing_it_enters_again) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Zone", "components": [{"class": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"class": "TriggerLog"}]},
        {"name": "Ball", "position": [0, 0, 0], "components": [
            {"class": "SphereCollider", "radius": 0.3}, {"class": "Rigidbody", "useGravity": false}]}]})"));
    auto* zone = world.findByPath("/Zone")->getComponent<TriggerLog>();
    Object* ball = world.findByPath("/Ball");
    world.runFrames(5);
    EXPECT_EQ(zone->enters, 1);
    ball->setActive(false);
    world.runFrames(5);
    EXPECT_EQ(zone->exits, 0);
    ball->setActive(true);
    world.runFrames(5);
    EXPECT_EQ(zone->enters, 2);
}

// Delivery passes over objects and components without handlers; what it keeps count of must follow
// components added and removed during play, inherited handlers and copies handed out again.
TEST_F(World3d, trigger_handlers_added_removed_inherited_or_in_a_reused_copy_are_told) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Zone", "components": [
            {"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"class": "TriggerLogHeir"}]},
        {"name": "Ball", "position": [0, 0, 20], "components": [
            {"class": "SphereCollider", "radius": 0.3}, {"class": "Rigidbody", "isKinematic": true}]}]})"));
    Object* zone = world.findByPath("/Zone");
    Object* ball = world.findByPath("/Ball");
    auto passThrough = [&](Vec3 at) {
        ball->transform().setPosition(at);
        world.runFrames(3);
        ball->transform().setPosition(at + Vec3(0, 0, 20));
        world.runFrames(3);
    };
    auto* heir = zone->getComponent<TriggerLogHeir>();
    passThrough(Vec3(0.0f));
    EXPECT_EQ(heir->enters, 1) << "a handler declared by the base";
    EXPECT_GT(heir->stays, 0);
    EXPECT_EQ(heir->exits, 1);

    world.destroy(heir);
    world.frame(1.0f / 60);
    EXPECT_EQ(zone->triggerHandlers(), 0u);
    passThrough(Vec3(0.0f));  // nobody to tell, nothing breaks
    auto* added = zone->addComponent<TriggerLog>();
    passThrough(Vec3(0.0f));
    EXPECT_EQ(added->enters, 1) << "a handler added after the last one was removed";
    EXPECT_EQ(added->exits, 1);

    world.beginBatch();
    Object* tpl = world.createPrototype("Pad");
    tpl->addComponent<BoxCollider>()->isTrigger = true;
    tpl->addComponent<TriggerLog>();
    world.endBatch();
    tpl->setPooled(true);
    Object* first = world.instantiate(*tpl, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    world.frame(1.0f / 60);
    world.destroy(first);
    world.frame(1.0f / 60);
    Object* again = world.instantiate(*tpl, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    ASSERT_EQ(again, first) << "the kept copy";
    passThrough(Vec3(10, 0, 0));
    EXPECT_EQ(again->getComponent<TriggerLog>()->enters, 1) << "a copy handed out again";
    EXPECT_EQ(again->getComponent<TriggerLog>()->exits, 1);
}

struct ReenableCase {
    const char* name;
    bool movedBefore;  // moved by hand while its collider was on, before switching it off
    bool hideObject;   // off and on by hiding the object, else by disabling the collider
};

void PrintTo(const ReenableCase& c, std::ostream* os) {
    *os << c.name;
}

class World3dReenable : public World3d, public ::testing::WithParamInterface<ReenableCase> {};

// A box moved by hand into a static trigger counts as moving: switched off and on again there,
// however it is switched and whether it was moved before or while it was off, it enters again.
TEST_P(World3dReenable, a_collider_moved_by_hand_enters_a_static_trigger_again_when_switched_on) {
    const ReenableCase& c = GetParam();
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Zone", "components": [{"class": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"class": "TriggerLog"}]},
        {"name": "Crate", "position": [10, 0, 0], "components": [{"class": "BoxCollider"}]}]})"));
    auto* zone = world.findByPath("/Zone")->getComponent<TriggerLog>();
    Object* crate = world.findByPath("/Crate");
    auto* box = crate->getComponent<BoxCollider>();
    auto switchOff = [&] { c.hideObject ? crate->setActive(false) : box->setEnabled(false); };
    auto switchOn = [&] { c.hideObject ? crate->setActive(true) : box->setEnabled(true); };
    world.runFrames(3);
    if (c.movedBefore) {
        crate->transform().setPosition(Vec3(0.0f));
        world.runFrames(3);
        ASSERT_EQ(zone->enters, 1);
        switchOff();
    } else {
        switchOff();
        crate->transform().setPosition(Vec3(0.0f));
    }
    world.runFrames(3);
    const int enters = zone->enters;
    switchOn();
    world.runFrames(3);
    EXPECT_EQ(zone->enters, enters + 1);
    EXPECT_EQ(zone->exits, 0);
    EXPECT_GT(zone->stays, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, World3dReenable,
    ::testing::Values(ReenableCase{"moved_then_hidden_and_shown", true, true},
                      ReenableCase{"moved_then_disabled_and_enabled", true, false},
                      ReenableCase{"moved_while_hidden", false, true},
                      ReenableCase{"moved_while_disabled", false, false}),
    [](const ::testing::TestParamInfo<ReenableCase>& info) { return info.param.name; });

// Moving an object to another layer takes its collider along at once: rays with the default
// mask leave out the ignore layer, for a box and for a character's capsule alike.
TEST_F(World3d, a_layer_changed_at_run_time_reaches_the_collider_at_once) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Box", "position": [0, 0, 3], "components": [{"class": "BoxCollider"}]},
        {"name": "Walker", "position": [3, -1, 0], "components": [{"class": "CharacterController", "center": [0, 1, 0]}]}]})"));
    world.frame(1.0f / 60);
    for (const char* path : {"/Box", "/Walker"}) {
        SCOPED_TRACE(path);
        Object* o = world.findByPath(path);
        const Vec3 towards = glm::normalize(o->transform().position() * Vec3(1, 0, 1));
        RaycastHit hit;
        ASSERT_TRUE(physics::raycast(Vec3(0), towards, hit, 10.0f));
        EXPECT_EQ(hit.object(), o);
        o->setLayer(kIgnoreRaycastLayer);
        EXPECT_FALSE(physics::raycast(Vec3(0), towards, hit, 10.0f));
        world.runFrames(2);
        EXPECT_FALSE(physics::raycast(Vec3(0), towards, hit, 10.0f));
        o->setLayer(0);
        ASSERT_TRUE(physics::raycast(Vec3(0), towards, hit, 10.0f));
        EXPECT_EQ(hit.object(), o);
    }
}

// A collider follows its object when only an ancestor's transform changes, and colliders that
// stay keep working when others are destroyed around them.
TEST_F(World3d, a_collider_carried_by_its_parent_follows_it_and_survives_its_neighbours_being_destroyed) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Zone", "position": [0, 1, 10], "components": [
            {"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"class": "TriggerLog"}]},
        {"name": "A", "position": [5, 0, 0], "components": [{"class": "BoxCollider"}]},
        {"name": "Cart", "children": [
            {"name": "Arm", "children": [
                {"name": "Load", "position": [0, 1, 0], "components": [{"class": "BoxCollider"}]}]}]},
        {"name": "B", "position": [-5, 0, 0], "components": [{"class": "BoxCollider"}]}]})"));
    auto* zone = world.findByPath("/Zone")->getComponent<TriggerLog>();
    Object* cart = world.findByPath("/Cart");
    world.frame(1.0f / 60);
    world.destroy(world.findByPath("/A"));
    world.frame(1.0f / 60);
    cart->transform().setPosition(Vec3(0, 0, 10));  // the grandparent moves, the load does not itself
    world.frame(1.0f / 60);
    EXPECT_EQ(zone->enters, 1);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(Vec3(0, 1, 0), kForward, hit, 100.0f, ~0u));
    EXPECT_EQ(hit.object()->name(), "Zone");
    cart->transform().setPosition(Vec3(0, 0, 3));
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(zone->exits, 1);
    ASSERT_TRUE(physics::raycast(Vec3(0, 1, 0), kForward, hit, 100.0f, ~0u));
    EXPECT_EQ(hit.object()->name(), "Load");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    ASSERT_TRUE(physics::raycast(Vec3(0, 0, 0), -kRight, hit, 100.0f, ~0u));
    EXPECT_EQ(hit.object()->name(), "B");
}

// Only objects whose transforms changed are looked at; what hangs below them still follows:
// a parent and its child moved in one frame, an object re-parented without being moved, and a
// moved neighbour destroyed in the same frame.
TEST_F(World3d, colliders_follow_moves_and_re_parenting_of_their_objects_and_ancestors) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Zone", "position": [0, 1, 10], "components": [
            {"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"class": "TriggerLog"}]},
        {"name": "Cart", "children": [
            {"name": "Load", "position": [0, 1, 0], "components": [{"class": "BoxCollider"}]}]},
        {"name": "Dock", "position": [0, 0, 10]},
        {"name": "Crate", "position": [6, 1, 0], "components": [{"class": "BoxCollider"}]},
        {"name": "Other", "position": [-6, 1, 0], "components": [{"class": "BoxCollider"}]}]})"));
    auto* zone = world.findByPath("/Zone")->getComponent<TriggerLog>();
    Object* cart = world.findByPath("/Cart");
    Object* load = world.findByPath("/Cart/Load");
    Object* crate = world.findByPath("/Crate");
    world.frame(1.0f / 60);
    auto hitAt = [&](Vec3 from, Vec3 dir) {
        RaycastHit hit;
        return physics::raycast(from, dir, hit, 100.0f) ? hit.object()->name() : std::string("-");
    };
    // Both moved in one frame, the child after its parent; the neighbour moved, then destroyed.
    world.findByPath("/Other")->transform().setPosition(Vec3(-6, 1, 3));
    cart->transform().setPosition(Vec3(0, 0, 5));
    load->transform().setLocalPosition(Vec3(0, 1, 5));
    crate->transform().setPosition(Vec3(6, 1, 3));
    world.destroy(world.findByPath("/Other"));
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(hitAt(Vec3(10, 1, 3), -kRight), "Crate");
    // Put under the dock without keeping its place: it stands 10 further on, out of the zone.
    load->setParent(world.findByPath("/Dock"), false);
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(zone->exits, 1);
    EXPECT_EQ(hitAt(Vec3(0, 1, 30), -kForward), "Load");
}

// Moves of objects with no collider on them or below them are not listed for physics: one that
// gets a collider below it in the frame it moves (switched on, or an object put under it) and
// moves again after that is still followed.
TEST_F(World3d, an_object_that_gets_a_collider_below_it_in_the_frame_it_moves_is_followed) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Hook", "children": [
            {"name": "Bag", "position": [0, 1, 0], "components": [{"class": "BoxCollider", "enabled": false}]}]},
        {"name": "Crane"},
        {"name": "Box", "position": [0, 1, -20], "components": [{"class": "BoxCollider"}]}]})"));
    auto hitAt = [&](Vec3 from) {
        RaycastHit hit;
        return physics::raycast(from, -kRight, hit, 100.0f) ? hit.object()->name() : std::string("-");
    };
    world.frame(1.0f / 60);
    Object* hook = world.findByPath("/Hook");
    Object* crane = world.findByPath("/Crane");
    hook->transform().setPosition(Vec3(0, 0, 5));
    world.findByPath("/Hook/Bag")->getComponent<BoxCollider>()->setEnabled(true);
    hook->transform().setPosition(Vec3(0, 0, 8));
    crane->transform().setPosition(Vec3(0, 0, 12));
    world.findByPath("/Box")->setParent(crane, false);
    crane->transform().setPosition(Vec3(0, 0, 14));
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(hitAt(Vec3(10, 1, 5)), "-");
    EXPECT_EQ(hitAt(Vec3(10, 1, 8)), "Bag");
    EXPECT_EQ(hitAt(Vec3(10, 1, -8)), "-");
    EXPECT_EQ(hitAt(Vec3(10, 1, -6)), "Box") << "under the crane at 14, 20 back";
}

TEST_F(World3d, a_thrown_body_flies_by_its_force_and_lands_on_the_floor) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Floor", "components": [{"class": "BoxCollider", "size": [100, 1, 100], "center": [0, -0.5, 0]}]},
        {"name": "Pie", "position": [0, 1, 0], "components": [{"class": "SphereCollider", "radius": 0.2}, {"class": "Rigidbody", "mass": 2}]}]})"));
    auto* rb = world.findByPath("/Pie")->getComponent<Rigidbody>();
    world.frame(1.0f / 60);
    rb->addForce(Vec3(0, 0, 1000));  // one step: 1000 × 0.02 / 2 = 10 units/s
    world.frame(1.0f / 60);
    EXPECT_NEAR(rb->velocity().z, 10.0f, 0.3f);
    world.runSeconds(3.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.2f, 0.05f);
    EXPECT_GT(rb->transform().position().z, 3.0f);
}

TEST_F(World3d, a_ray_finds_the_nearest_collider_and_the_ignore_layer_is_left_out) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Near", "layer": 2, "position": [0, 0, 2], "components": [{"class": "BoxCollider"}]},
        {"name": "Far", "position": [0, 0, 5], "components": [{"class": "BoxCollider"}]}]})"));
    world.frame(1.0f / 60);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(Vec3(0), kForward, hit, 100.0f));
    EXPECT_EQ(hit.object()->name(), "Far");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(physics::raycast(Vec3(0), kForward, hit, 4.5f));  // exactly at the limit: no hit
    ASSERT_TRUE(physics::raycast(Vec3(0), kForward, hit, 100.0f, ~0u));
    EXPECT_EQ(hit.object()->name(), "Near");
}

TEST_F(World3d, an_agent_walks_around_an_obstacle_to_its_destination) {
    ASSERT_TRUE(load(R"({"name": "nav-test", "objects": [
        {"name": "Ground", "components": [{"class": "NavMeshSurface"}, {"class": "BoxCollider", "size": [30, 1, 30], "center": [0, -0.5, 0]}]},
        {"name": "Wall", "position": [0, 1, 0], "components": [{"class": "BoxCollider", "size": [8, 2, 1]}]},
        {"name": "Chaser", "position": [0, 0, -5], "components": [{"class": "NavMeshAgent", "speed": 4}]}]})"));
    auto* agent = world.findByPath("/Chaser")->getComponent<NavMeshAgent>();
    world.frame(1.0f / 60);
    EXPECT_EQ(agent->calculatePath(Vec3(0, 0, 5)), PathStatus::Complete);
    agent->setDestination(Vec3(0, 0, 5));
    bool crossedWall = false;
    for (int i = 0; i < 60 * 10; ++i) {
        world.frame(1.0f / 60);
        const Vec3 p = agent->transform().position();
        crossedWall |= std::abs(p.x) < 4.0f && std::abs(p.z) < 0.5f;
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(0, 0, 5)), 0.6f);
    // Paused: nothing moves.
    agent->setDestination(Vec3(5, 0, -5));
    world.setTimeScale(0.0f);
    const Vec3 before = agent->transform().position();
    world.runFrames(60);
    EXPECT_EQ(agent->transform().position(), before);
}

// An agent that stands still is not placed again each frame; a move of it or of its parent by game
// code must still be put back where the crowd has it.
TEST_F(World3d, an_agent_at_rest_is_put_back_where_it_stands_after_it_or_its_parent_is_moved) {
    ASSERT_TRUE(load(R"({"name": "nav-test", "objects": [
        {"name": "Ground", "components": [{"class": "NavMeshSurface"}, {"class": "BoxCollider", "size": [30, 1, 30], "center": [0, -0.5, 0]}]},
        {"name": "Folk", "children": [
            {"name": "Walker", "position": [0, 0, -5], "components": [{"class": "NavMeshAgent", "speed": 4}]}]}]})"));
    Object* walker = world.findByPath("/Folk/Walker");
    auto* agent = walker->getComponent<NavMeshAgent>();
    world.frame(1.0f / 60);
    agent->setDestination(Vec3(3, 0, -5));
    world.runFrames(60 * 3);
    const Vec3 stands = walker->transform().position();
    ASSERT_LT(glm::distance(stands, Vec3(3, 0, -5)), 0.2f);
    world.runFrames(30);
    ASSERT_EQ(walker->transform().position(), stands);
    world.findByPath("/Folk")->transform().setPosition(Vec3(2, 0, 1));
    world.runFrames(1);
    EXPECT_LT(glm::distance(walker->transform().position(), stands), 1e-4f);
    walker->transform().setPosition(Vec3(-4, 0, 4));
    world.runFrames(1);
    EXPECT_LT(glm::distance(walker->transform().position(), stands), 1e-4f);
}

// An agent walking straight on keeps the rotation it was given rather than being given it anew
// each frame; a turn of it or of its parent by game code must still be put back to its facing.
TEST_F(World3d, a_walking_agent_turned_by_game_code_or_with_its_parent_faces_its_way_again) {
    ASSERT_TRUE(load(R"({"name": "nav-test", "objects": [
        {"name": "Ground", "components": [{"class": "NavMeshSurface"}, {"class": "BoxCollider", "size": [30, 1, 30], "center": [0, -0.5, 0]}]},
        {"name": "Folk", "children": [
            {"name": "Walker", "position": [-10, 0, 0], "components": [{"class": "NavMeshAgent", "speed": 2, "angularSpeed": 720}]}]}]})"));
    Object* walker = world.findByPath("/Folk/Walker");
    world.frame(1.0f / 60);
    walker->getComponent<NavMeshAgent>()->setDestination(Vec3(10, 0, 0));
    world.runFrames(60);
    const Quat east = quatFromEuler(Vec3(0.0f, 90.0f, 0.0f));
    auto facesEast = [&] { return std::abs(glm::dot(walker->transform().rotation(), east)) > 0.99999f; };
    ASSERT_TRUE(facesEast());
    walker->transform().setRotation(quatFromEuler(Vec3(0.0f, 10.0f, 0.0f)));
    world.runFrames(1);
    EXPECT_TRUE(facesEast());
    world.findByPath("/Folk")->transform().setRotation(quatFromEuler(Vec3(0.0f, 45.0f, 0.0f)));
    world.runFrames(1);
    EXPECT_TRUE(facesEast());
}

}  // namespace
}  // namespace hs::test
