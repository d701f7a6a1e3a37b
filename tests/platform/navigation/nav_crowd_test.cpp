#include "platform/navigation/nav_crowd.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/navigation/nav_mesh.h"
#include "tests/platform/navigation/nav_test_yard.h"

namespace hs {
namespace {

using nav_test::kBoxHalf;
using nav_test::kCorridorZ;
using nav_test::kInsidePen;

constexpr float kFrame = 1.0f / 60.0f;

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavCrowdTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        mesh_ = new NavMesh();
        ASSERT_TRUE(mesh_->build(nav_test::yard(), NavMeshBuildSettings{}));
    }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }

    NavAgentId addAgent(Vec3 at, float stoppingDistance = 0.2f) {
        NavAgentParams p;
        p.stoppingDistance = stoppingDistance;
        NavAgentId id = crowd.add(at, p);
        EXPECT_TRUE(id);
        return id;
    }
    // Steps whole frames for `seconds`, calling `each` after every frame.
    template <class F>
    void run(float seconds, F each) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
            crowd.update(kFrame);
            each();
        }
    }
    void run(float seconds) {
        run(seconds, [] {});
    }

    static NavMesh* mesh_;
    NavCrowd crowd{*mesh_, 16};
};
NavMesh* NavCrowdTest::mesh_ = nullptr;

TEST_F(NavCrowdTest, an_agent_walks_round_the_box_to_its_goal_and_stops_there) {
    const NavAgentId a = addAgent({-5, 0, 0}, 0.5f);
    const Vec3 goal{5, 0, 0};
    ASSERT_TRUE(crowd.setDestination(a, goal));
    EXPECT_TRUE(crowd.pathPending(a));
    bool enteredBox = false;
    float elapsed = 0.0f;
    run(12.0f, [&] {
        const Vec3 p = crowd.position(a);
        enteredBox |= std::abs(p.x) < kBoxHalf + 0.3f && std::abs(p.z) < kBoxHalf + 0.3f;
        if (!crowd.arrived(a)) elapsed += kFrame;
        EXPECT_NEAR(p.y, 0.0f, 0.15f);  // on the ground all the way
    });
    EXPECT_FALSE(enteredBox);
    EXPECT_TRUE(crowd.arrived(a));
    EXPECT_LE(flatDistance(crowd.position(a), goal), 0.5f);
    EXPECT_NEAR(glm::length(crowd.velocity(a)), 0.0f, 1e-3f);
    EXPECT_LT(elapsed, 6.0f);  // about 11 units at 3.5 per second
    EXPECT_EQ(crowd.pathStatus(a), NavPathStatus::Complete);
    EXPECT_TRUE(crowd.hasPath(a));
    EXPECT_LE(crowd.remainingDistance(a), 0.5f);
}

TEST_F(NavCrowdTest, the_facing_turns_towards_the_walk_at_the_angular_speed) {
    const NavAgentId a = addAgent({-3, 0, -7});
    crowd.setAngularSpeed(a, 90.0f);
    ASSERT_TRUE(crowd.setDestination(a, {9, 0, -7}));  // along +x: a yaw of 90
    run(0.5f);
    EXPECT_NEAR(crowd.yaw(a), 45.0f, 3.0f);
    run(1.0f);
    EXPECT_NEAR(crowd.yaw(a), 90.0f, 1.0f);
}

TEST_F(NavCrowdTest, an_agent_sent_into_the_pen_walks_a_partial_path_to_its_wall) {
    const NavAgentId a = addAgent({0, 0, -7});
    ASSERT_TRUE(crowd.setDestination(a, kInsidePen));
    run(8.0f);
    EXPECT_EQ(crowd.pathStatus(a), NavPathStatus::Partial);
    EXPECT_TRUE(crowd.arrived(a));
    const Vec3 p = crowd.position(a);
    EXPECT_FALSE(p.x < -4.8f && p.z < -4.8f);
    EXPECT_LT(flatDistance(p, kInsidePen), 4.0f);
}

TEST_F(NavCrowdTest, a_destination_far_off_the_mesh_is_refused_and_the_old_one_kept) {
    const NavAgentId a = addAgent({0, 0, -7});
    ASSERT_TRUE(crowd.setDestination(a, {4, 0, -7}));
    EXPECT_FALSE(crowd.setDestination(a, {60, 0, 60}));
    EXPECT_NEAR(crowd.destination(a).x, 4.0f, 0.01f);
    run(3.0f);
    EXPECT_LE(flatDistance(crowd.position(a), {4, 0, -7}), 0.2f);
}

TEST_F(NavCrowdTest, positions_off_the_mesh_snap_onto_it) {
    // Added beyond the east edge and above the floor; sent to a goal past the west edge.
    const NavAgentId a = addAgent({12, 1.0f, -3});
    const Vec3 start = crowd.position(a);
    EXPECT_NEAR(start.x, 9.4f, 0.25f);
    EXPECT_NEAR(start.y, 0.0f, 0.15f);
    ASSERT_TRUE(crowd.setDestination(a, {-12, 0, -3}));
    EXPECT_NEAR(crowd.destination(a).x, -9.4f, 0.25f);
    EXPECT_FALSE(crowd.warp(a, {3, 30.0f, -3}));  // far above: no mesh in the search box
    EXPECT_NEAR(crowd.position(a).x, 9.4f, 0.25f);
    // Beyond the north edge, where the nearest floor is the corridor behind its wall.
    EXPECT_TRUE(crowd.warp(a, {3, 1.0f, 12}));
    EXPECT_NEAR(crowd.position(a).z, 8.2f, 0.25f);
    EXPECT_FALSE(crowd.add({60, 0, 60}, NavAgentParams{}));
}

TEST_F(NavCrowdTest, a_stopped_agent_slows_to_a_halt_stays_and_resumes_when_unstopped) {
    const NavAgentId a = addAgent({-7, 0, kCorridorZ});
    const Vec3 goal{7, 0, kCorridorZ};
    ASSERT_TRUE(crowd.setDestination(a, goal));
    run(1.0f);
    crowd.setStopped(a, true);
    run(1.0f);  // 3.5 per second at 8 per second squared stops within half a second
    const Vec3 held = crowd.position(a);
    run(3.0f, [&] { EXPECT_LT(glm::distance(crowd.position(a), held), 1e-4f); });
    EXPECT_TRUE(crowd.stopped(a));
    EXPECT_FALSE(crowd.arrived(a));
    EXPECT_TRUE(crowd.hasPath(a));
    EXPECT_LT(flatDistance(crowd.destination(a), goal), 1e-4f);
    crowd.setStopped(a, false);
    run(6.0f);
    EXPECT_TRUE(crowd.arrived(a));
    EXPECT_LE(flatDistance(crowd.position(a), goal), 0.2f);
}

TEST_F(NavCrowdTest, writing_a_zero_velocity_halts_the_agent_at_once) {
    const NavAgentId stoppedOne = addAgent({-7, 0, kCorridorZ});
    const NavAgentId walkingOne = addAgent({0, 0, -7});
    ASSERT_TRUE(crowd.setDestination(stoppedOne, {7, 0, kCorridorZ}));
    ASSERT_TRUE(crowd.setDestination(walkingOne, {8, 0, -7}));
    run(1.0f);
    ASSERT_GT(glm::length(crowd.velocity(stoppedOne)), 3.0f);
    // What a chaser does to freeze: zero velocity and the stopped flag.
    crowd.setVelocity(stoppedOne, Vec3{0.0f});
    crowd.setStopped(stoppedOne, true);
    crowd.setVelocity(walkingOne, Vec3{0.0f});
    EXPECT_EQ(crowd.velocity(stoppedOne), Vec3{0.0f});
    const Vec3 held = crowd.position(stoppedOne);
    const Vec3 walkingFrom = crowd.position(walkingOne);
    crowd.update(kFrame);
    // Without the flag it steers on, but only from rest: one frame of acceleration.
    EXPECT_LE(glm::length(crowd.velocity(walkingOne)), 8.0f * kFrame + 1e-3f);
    EXPECT_LE(glm::distance(crowd.position(walkingOne), walkingFrom),
              8.0f * kFrame * kFrame + 1e-3f);
    run(2.0f, [&] { EXPECT_LT(glm::distance(crowd.position(stoppedOne), held), 1e-4f); });
}

TEST_F(NavCrowdTest, a_new_speed_shows_in_the_distance_walked_each_second) {
    const NavAgentId a = addAgent({-7.5f, 0, kCorridorZ});
    crowd.setSpeed(a, 2.0f);
    ASSERT_TRUE(crowd.setDestination(a, {7.5f, 0, kCorridorZ}));
    run(0.5f);
    Vec3 from = crowd.position(a);
    run(1.0f);
    EXPECT_NEAR(flatDistance(crowd.position(a), from), 2.0f, 0.1f);
    crowd.setSpeed(a, 4.0f);
    run(0.5f);
    from = crowd.position(a);
    run(1.0f);
    EXPECT_NEAR(flatDistance(crowd.position(a), from), 4.0f, 0.15f);
    EXPECT_NEAR(glm::length(crowd.velocity(a)), 4.0f, 0.1f);
}

TEST_F(NavCrowdTest, two_agents_walking_at_each_other_down_the_corridor_pass_and_both_arrive) {
    const Vec3 west{-7, 0, kCorridorZ}, east{7, 0, kCorridorZ};
    const NavAgentId a = addAgent(west, 0.3f);
    const NavAgentId b = addAgent(east, 0.3f);
    ASSERT_TRUE(crowd.setDestination(a, east));
    ASSERT_TRUE(crowd.setDestination(b, west));
    float closest = 100.0f;
    run(12.0f, [&] {
        closest = std::min(closest, flatDistance(crowd.position(a), crowd.position(b)));
        for (NavAgentId id : {a, b}) {
            const float z = crowd.position(id).z;
            EXPECT_TRUE(z > 5.2f && z < 8.8f) << "left the corridor at z " << z;
        }
    });
    EXPECT_TRUE(crowd.arrived(a));
    EXPECT_TRUE(crowd.arrived(b));
    EXPECT_LE(flatDistance(crowd.position(a), east), 0.3f);
    EXPECT_LE(flatDistance(crowd.position(b), west), 0.3f);
    EXPECT_GT(closest, 0.7f);  // two radii of 0.5, with a little give
}

// A resting agent is spared the crowd's steps; whatever would stir it must still reach it.
TEST_F(NavCrowdTest, an_agent_at_rest_is_still_pushed_and_answers_what_it_is_told) {
    const Vec3 spot{0, 0, kCorridorZ}, west{-6, 0, kCorridorZ};
    const NavAgentId a = addAgent({-2, 0, kCorridorZ});
    ASSERT_TRUE(crowd.setDestination(a, spot));
    run(3.0f);
    ASSERT_TRUE(crowd.arrived(a));
    const Vec3 rested = crowd.position(a);
    run(1.0f, [&] { ASSERT_EQ(crowd.position(a), rested); });
    // Another put down overlapping it (on its east): the two are pushed apart.
    const NavAgentId b = addAgent(rested + Vec3{0.3f, 0.0f, 0.0f});
    run(1.0f);
    EXPECT_GT(flatDistance(crowd.position(a), rested), 0.1f);
    EXPECT_GT(flatDistance(crowd.position(a), crowd.position(b)), 0.9f);
    // At rest again: a written velocity carries it on a little, a new destination walks it off.
    run(2.0f);
    const Vec3 from = crowd.position(a);
    crowd.setVelocity(a, {0, 0, 1});
    crowd.update(kFrame);
    EXPECT_GT(flatDistance(crowd.position(a), from), 0.01f);
    run(2.0f);
    ASSERT_TRUE(crowd.setDestination(a, west));
    run(4.0f);
    EXPECT_TRUE(crowd.arrived(a));
    EXPECT_LE(flatDistance(crowd.position(a), west), 0.2f);
}

TEST_F(NavCrowdTest, a_frame_of_zero_time_moves_nothing) {
    const NavAgentId a = addAgent({-7, 0, kCorridorZ});
    ASSERT_TRUE(crowd.setDestination(a, {7, 0, kCorridorZ}));
    run(0.5f);
    // A second agent overlapping the first: any step of the crowd would push them apart.
    const NavAgentId b = addAgent(crowd.position(a) + Vec3{0.3f, 0.0f, 0.0f});
    const Vec3 pa = crowd.position(a), pb = crowd.position(b), va = crowd.velocity(a);
    const float ya = crowd.yaw(a);
    for (int i = 0; i < 10; ++i) crowd.update(0.0f);
    EXPECT_EQ(crowd.position(a), pa);
    EXPECT_EQ(crowd.position(b), pb);
    EXPECT_EQ(crowd.velocity(a), va);
    EXPECT_EQ(crowd.yaw(a), ya);
    crowd.update(kFrame);
    EXPECT_NE(crowd.position(b), pb);
}

TEST_F(NavCrowdTest, a_disabled_agent_stays_where_it_was_and_resumes_its_walk_when_enabled) {
    const NavAgentId a = addAgent({-7, 0, kCorridorZ});
    const NavAgentId other = addAgent({-3, 0, -7});
    const Vec3 goal{7, 0, kCorridorZ};
    ASSERT_TRUE(crowd.setDestination(a, goal));
    run(1.0f);
    crowd.setEnabled(a, false);
    const Vec3 left = crowd.position(a);
    EXPECT_EQ(crowd.velocity(a), Vec3{0.0f});
    EXPECT_FALSE(crowd.hasPath(a));
    ASSERT_TRUE(crowd.setDestination(other, left));  // walks right through its place
    run(3.0f);
    EXPECT_EQ(crowd.position(a), left);
    crowd.setDestination(other, {-3, 0, -7});
    run(3.0f);
    crowd.setEnabled(a, true);
    EXPECT_LT(glm::distance(crowd.position(a), left), 1e-3f);
    run(6.0f);
    EXPECT_TRUE(crowd.arrived(a));
    EXPECT_LE(flatDistance(crowd.position(a), goal), 0.2f);
}

TEST_F(NavCrowdTest, an_agent_keeps_up_with_a_destination_moved_every_frame) {
    const NavAgentId a = addAgent({-6, 0, -2}, 1.0f);
    // The target walks round the box at 2 units per second, set as the destination every frame.
    float t = 0.0f;
    int pendingFrames = 0;
    auto target = [&] { return Vec3{4.0f * std::cos(t * 0.5f), 0.0f, 4.0f * std::sin(t * 0.5f)}; };
    run(15.0f, [&] {
        t += kFrame;
        ASSERT_TRUE(crowd.setDestination(a, target()));
        pendingFrames += crowd.pathPending(a);
    });
    EXPECT_LT(flatDistance(crowd.position(a), target()), 1.6f);
    EXPECT_LT(pendingFrames, 15 * 60 / 10);  // sliding the end along, not searching every frame
}

// Detour's crowd starts small and grows as agents join; the agents must walk on as in a crowd
// that had the room from the start.
TEST_F(NavCrowdTest, a_crowd_that_grows_as_agents_join_walks_them_as_one_roomy_from_the_start) {
    NavCrowd grown(*mesh_, 40, 2.0f, 8);
    NavCrowd roomy(*mesh_, 40, 2.0f, 40);
    std::vector<NavAgentId> ids;
    auto join = [&](int i) {
        // A block of agents east of the box, walking to the mirrored place in the west.
        const Vec3 at{2.5f + static_cast<float>(i % 6) * 1.2f, 0.0f, -4.0f + static_cast<float>(i / 6) * 1.6f};
        NavAgentParams p;
        p.stoppingDistance = 0.2f;
        const NavAgentId g = grown.add(at, p), r = roomy.add(at, p);
        ASSERT_TRUE(g && r);
        ASSERT_EQ(g, r);
        ids.push_back(g);
        const Vec3 to{-at.x, 0.0f, at.z};
        ASSERT_TRUE(grown.setDestination(g, to) && roomy.setDestination(r, to));
    };
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            grown.update(kFrame);
            roomy.update(kFrame);
            for (NavAgentId id : ids) {
                ASSERT_EQ(grown.position(id), roomy.position(id)) << "agent " << id.slot << ", frame " << f;
                ASSERT_EQ(grown.velocity(id), roomy.velocity(id));
                ASSERT_EQ(grown.yaw(id), roomy.yaw(id));
                ASSERT_EQ(grown.arrived(id), roomy.arrived(id));
            }
        }
    };
    for (int i = 0; i < 8; ++i) join(i);
    step(60);
    grown.setStopped(ids[3], true);
    roomy.setStopped(ids[3], true);
    step(30);
    for (int i = 8; i < 24; ++i) join(i);  // 8 -> 16 -> 32 places, with every search done
    step(20);
    grown.remove(ids[5]);
    roomy.remove(ids[5]);
    ids.erase(ids.begin() + 5);
    step(600);
    // And they did walk: all but the stopped one have crossed to the west of the box.
    for (NavAgentId id : ids) {
        if (id != ids[3]) {
            EXPECT_LT(grown.position(id).x, 0.0f) << "agent " << id.slot;
        }
    }
}

TEST_F(NavCrowdTest, a_search_asked_for_just_before_the_crowd_grows_is_still_walked) {
    NavCrowd small(*mesh_, 4, 2.0f, 1);
    const NavAgentId a = small.add({-6, 0, kCorridorZ}, NavAgentParams{});
    ASSERT_TRUE(a);
    ASSERT_TRUE(small.setDestination(a, {6, 0, -6}));  // round the corridor's end and the box
    const NavAgentId b = small.add({6, 0, 6}, NavAgentParams{});  // 1 -> 2 places
    ASSERT_TRUE(b);
    EXPECT_TRUE(small.pathPending(a));
    for (int i = 0; i < 60 * 20 && !small.arrived(a); ++i) small.update(kFrame);
    EXPECT_TRUE(small.arrived(a));
    EXPECT_LE(flatDistance(small.position(a), {6, 0, -6}), 0.3f);
}

TEST_F(NavCrowdTest, a_removed_agent_id_no_longer_resolves_and_its_room_is_reused) {
    NavCrowd small(*mesh_, 2);
    const NavAgentId a = small.add({0, 0, -7}, NavAgentParams{});
    const NavAgentId b = small.add({3, 0, -7}, NavAgentParams{});
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(small.add({5, 0, -7}, NavAgentParams{}));  // full
    small.remove(a);
    EXPECT_FALSE(small.contains(a));
    const NavAgentId c = small.add({5, 0, -7}, NavAgentParams{});
    ASSERT_TRUE(c);
    EXPECT_FALSE(small.contains(a));
    EXPECT_TRUE(small.contains(b));
    EXPECT_EQ(small.agentCount(), 2);
}

}  // namespace
}  // namespace hs
