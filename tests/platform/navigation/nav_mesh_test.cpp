/*
 * Tests building a navigation mesh from the yard's triangles and asking it for paths, nearest
 * points and heights. The build tests make their own meshes, since they vary settings or feed in
 * bad geometry. The query tests share one mesh, built once before the first of them and deleted
 * after the last, so they must only read it. Expected positions follow from the yard's box sizes,
 * less the clearance the mesh keeps from walls and edges.
 */
#include "platform/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/services/log.h"
#include "tests/platform/navigation/nav_test_yard.h"

namespace hs {
namespace {

using nav_test::kBoxHalf;
using nav_test::kInsidePen;

class NavMeshQueries : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        mesh_ = new NavMesh();
        ASSERT_TRUE(mesh_->build(nav_test::yard(), NavMeshBuildSettings{}));
    }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }
    static NavMesh* mesh_;
};
NavMesh* NavMeshQueries::mesh_ = nullptr;

// True if the straight leg from a to b passes over the middle box's footprint.
bool crossesBox(Vec3 a, Vec3 b) {
    // Samples 101 points, both ends included. On a leg 10 units long they lie 0.1 apart, against a
    // box 3 units wide. The comparison is strict, so a point exactly on the box's edge does not
    // count as crossing.
    for (int i = 0; i <= 100; ++i) {
        const Vec3 p = a + (b - a) * (static_cast<float>(i) / 100.0f);
        if (std::abs(p.x) < kBoxHalf && std::abs(p.z) < kBoxHalf) return true;
    }
    return false;
}

TEST(NavMeshBuild, a_yard_becomes_several_tiles_of_walkable_polygons) {
    NavMesh mesh;
    NavMeshBuildSettings settings;
    // A tile spans 64 * 0.2 = 12.8 units, so the 20 unit floor needs two along each axis, four in
    // all.
    settings.tileSize = 64;
    ASSERT_TRUE(mesh.build(nav_test::yard(), settings));
    EXPECT_FALSE(mesh.empty());
    EXPECT_EQ(mesh.tileCount(), 4);  // 20 units over tiles of 64 cells of 0.2
    EXPECT_FALSE(mesh.loadedFromCache());
}

TEST(NavMeshBuild, bad_input_is_refused_with_a_message) {
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavMeshBuildSettings settings;
        const char* message;
    };
    NavGeometry badIndex = nav_test::yard();
    badIndex.indices.back() = 100000;
    NavGeometry loose = nav_test::yard();
    // One index fewer leaves a count that three does not divide.
    loose.indices.pop_back();
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavMeshBuildSettings steep;
    steep.agentMaxSlope = 90.0f;
    const Case cases[] = {
        {"index out of range", badIndex, {}, "out of range"},
        {"half a triangle", loose, {}, "whole number of triangles"},
        {"zero cell size", nav_test::yard(), zeroCell, "cell size 0"},
        {"slope of 90", nav_test::yard(), steep, "max slope 90"},
    };
    for (const Case& c : cases) {
        NavMesh mesh;
        const Status s = mesh.build(c.geometry, c.settings);
        EXPECT_FALSE(s) << c.name;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << c.name << ": " << s.message();
        // A refused build must leave a mesh that can still be asked: it is empty and answers
        // Invalid.
        EXPECT_TRUE(mesh.empty()) << c.name;
        NavPath path;
        EXPECT_EQ(mesh.findPath({0, 0, 0}, {1, 0, 1}, path), NavPathStatus::Invalid) << c.name;
    }
}

TEST(NavMeshBuild, a_floor_wound_clockwise_is_reported_and_flipWinding_makes_it_walkable) {
    NavGeometry floor;
    floor.addBox({0.0f, -0.1f, 0.0f}, {5.0f, 0.1f, 5.0f});
    // Keep only the top face, turned to face down.
    floor.indices.resize(6);
    // The six indices left are two triangles, one face of the box. The second flip further down
    // restores their order, so both halves of the test use the same face.
    floor.flipWinding();
    {
        log::Capture capture;
        NavMesh mesh;
        // Wrong winding is not an error: the build succeeds with nothing walkable, and the log
        // line is what tells the caller why.
        ASSERT_TRUE(mesh.build(floor, NavMeshBuildSettings{}));
        EXPECT_TRUE(mesh.empty());
        EXPECT_TRUE(capture.contains("face down"));
    }
    floor.flipWinding();
    log::Capture capture;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(floor, NavMeshBuildSettings{}));
    EXPECT_FALSE(mesh.empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(NavMeshQueries, a_path_around_the_box_is_complete_and_never_crosses_it) {
    NavPath path;
    ASSERT_EQ(mesh_->findPath({-5, 0, 0}, {5, 0, 0}, path), NavPathStatus::Complete);
    const auto corners = path.corners();
    // Start, at least one turn, and end.
    ASSERT_GE(corners.size(), 3u);  // it has to turn around the box
    EXPECT_NEAR(corners.front().x, -5.0f, 0.01f);
    EXPECT_NEAR(corners.back().x, 5.0f, 0.01f);
    for (size_t i = 1; i < corners.size(); ++i)
        EXPECT_FALSE(crossesBox(corners[i - 1], corners[i])) << "leg " << i;
    // The straight line is 10 units. Rounding the box right at its corners takes 3.8 + 3 + 3.8,
    // about 10.6, and keeping clear of it adds a little more, so 14 leaves room but rules out a
    // long detour.
    EXPECT_GT(path.length(), 10.0f);
    EXPECT_LT(path.length(), 14.0f);
}

TEST_F(NavMeshQueries, a_path_into_the_pen_is_partial_and_ends_outside_its_walls) {
    NavPath path;
    const Vec3 start{0, 0, -7};
    // The pen has floor of its own, so the goal is found on the mesh but not connected to the
    // start. That makes the result Partial, where a goal off the mesh gives Invalid.
    ASSERT_EQ(mesh_->findPath(start, kInsidePen, path), NavPathStatus::Partial);
    const Vec3 end = path.corners().back();
    // The walls run round x, z in -9.2..-4.8; the search stops at the reachable polygon it found
    // nearest the goal, a few units from it.
    EXPECT_FALSE(end.x < -4.8f && end.z < -4.8f) << end.x << ", " << end.z;
    // The start is 7 units from the goal, so this also proves the path made headway. Stopping at x
    // = -4.2 beside the pen's east wall, for example, leaves 2.8.
    EXPECT_LT(glm::distance(end, kInsidePen), 4.0f);
}

TEST_F(NavMeshQueries, a_path_to_or_from_far_off_the_mesh_is_invalid_and_empty) {
    struct Case {
        Vec3 start, end;
    };
    // In turn: the goal far outside the floor, the start far outside it, and a start over the
    // floor but 30 units up.
    for (const Case& c : {Case{{0, 0, -7}, {60, 0, 60}}, Case{{60, 0, 60}, {0, 0, -7}},
                          Case{{0, 30, -7}, {3, 0, -7}}}) {
        NavPath path;
        EXPECT_EQ(mesh_->findPath(c.start, c.end, path), NavPathStatus::Invalid);
        EXPECT_TRUE(path.corners().empty());
    }
}

TEST_F(NavMeshQueries, a_path_query_reuses_its_buffer) {
    NavPath path;
    // Taken before the first query, so the corner storage must already exist in a new NavPath and
    // must not move when filled.
    const Vec3* before = path.corners().data();
    ASSERT_EQ(mesh_->findPath({-5, 0, 0}, {5, 0, 0}, path), NavPathStatus::Complete);
    EXPECT_EQ(path.corners().data(), before);
}

TEST_F(NavMeshQueries, points_off_the_mesh_snap_to_the_nearest_walkable_point) {
    struct Case {
        const char* name;
        Vec3 in, expected;
    };
    // The edge case expects 9.4 because the mesh stops short of the floor's rim at 10. The
    // corridor wall covers z from 4.8 to 5.2, so a point at 4.9 lies inside it and snaps out to
    // the nearer, south side.
    const Case cases[] = {
        {"on the floor", {3, 0, -3}, {3, 0, -3}},
        {"above the floor", {3, 1.5f, -3}, {3, 0, -3}},
        {"past the east edge", {12, 0, -3}, {9.4f, 0, -3}},
        {"against the corridor wall", {0, 0, 4.9f}, {0, 0, 4.2f}},
    };
    for (const Case& c : cases) {
        Vec3 out;
        ASSERT_TRUE(mesh_->nearestPoint(c.in, out)) << c.name;
        EXPECT_NEAR(out.x, c.expected.x, 0.25f) << c.name;
        EXPECT_NEAR(out.y, c.expected.y, 0.15f) << c.name;
        EXPECT_NEAR(out.z, c.expected.z, 0.25f) << c.name;
    }
    Vec3 out;
    EXPECT_FALSE(mesh_->nearestPoint({60, 0, 60}, out));
}

TEST_F(NavMeshQueries, the_height_is_sampled_only_over_the_mesh) {
    // Starts far from any height in the yard, so the check passes only if the call wrote a result.
    float h = 99.0f;
    ASSERT_TRUE(mesh_->sampleHeight({3, 1.0f, -3}, h));
    EXPECT_NEAR(h, 0.0f, 0.15f);
    // Two units past the rim nearestPoint would still snap back to the floor, but sampleHeight
    // must refuse.
    EXPECT_FALSE(mesh_->sampleHeight({12, 0, -3}, h));
}

}  // namespace
}  // namespace hs
