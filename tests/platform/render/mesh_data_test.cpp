// Meshes as data: per-vertex channels that must match the vertices, refused triangle lists, and
// the standard recalculation of bounds, normals and tangents.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_data.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace hs {
namespace {

// A unit square in the XZ plane facing +Y, two triangles, u along +X and v along +Z.
Mesh square() {
    // For the first triangle 0, 2, 1 the edges (1, 0, 1) and (1, 0, 0) have the cross product (0,
    // 1, 0), which is why this order faces +Y. Vertices go in first, because the triangles and
    // texture coordinates are checked against their count.
    Mesh m("square");
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    EXPECT_TRUE(m.setTriangles({0, 2, 1, 0, 3, 2}));
    EXPECT_TRUE(m.setUVs(0, std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    return m;
}

TEST(MeshData, recalculated_normals_face_the_winding_side_and_bounds_hold_every_vertex) {
    Mesh m = square();
    // Indices 0 to 3 still name vertices, so the triangles survive this longer list and the
    // normals below have faces to come from.
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {5, 5, 5}});  // one on no triangle
    m.recalculateNormals();
    ASSERT_EQ(m.normals().size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.normals()[i], Vec3(0, 1, 0)) << i;
    // A vertex without a triangle has nothing to sum and must stay zero; dividing by a zero length
    // would give NaN.
    EXPECT_EQ(m.normals()[4], Vec3(0.0f));
    m.recalculateBounds();
    EXPECT_EQ(m.bounds().min(), Vec3(0, 0, 0));
    // Bounds come from the vertices, not from the triangles, so the unused corner counts too.
    EXPECT_EQ(m.bounds().max(), Vec3(5, 5, 5));
}

TEST(MeshData, normals_are_weighted_by_area_and_not_merged_across_indices) {
    // Vertex 0 is shared by a big triangle facing +Y and a small one facing +Z.
    Mesh m("corner");
    m.setVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0}});
    ASSERT_TRUE(m.setTriangles({0, 1, 2, 0, 3, 4}));
    m.recalculateNormals();
    // The cross products are (0, 4, 0) for the big triangle and (0, 0, 0.01) for the small one.
    // Their sum normalises to about (0, 1, 0.0025), while unweighted normals would give about 0.71
    // for both y and z.
    const Vec3 n0 = m.normals()[0];
    EXPECT_GT(n0.y, 0.99f);
    EXPECT_GT(n0.z, 0.0f);
    EXPECT_EQ(m.normals()[5], Vec3(0.0f));  // same place, unused index
}

TEST(MeshData, tangents_follow_u_and_stay_orthogonal_to_the_normal) {
    Mesh m = square();
    m.recalculateTangents();  // recalculates the missing normals first
    ASSERT_EQ(m.tangents().size(), 4u);
    for (const Vec4& t : m.tangents()) {
        EXPECT_NEAR(t.x, 1.0f, 1e-6f);
        EXPECT_NEAR(t.y, 0.0f, 1e-6f);
        EXPECT_NEAR(t.z, 0.0f, 1e-6f);
        // The fourth component is a sign, so only its size is fixed here; either handedness
        // passes.
        EXPECT_EQ(std::fabs(t.w), 1.0f);
    }
    // Without texture coordinates: still unit length and at right angles to the normal.
    Mesh bare("bare");
    // Only positions and triangles are copied, which leaves the new mesh with neither normals nor
    // texture coordinates.
    bare.setVertices(m.vertices());
    ASSERT_TRUE(bare.setTriangles(m.triangles()));
    bare.recalculateTangents();
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 t(bare.tangents()[i]);
        EXPECT_NEAR(glm::length(t), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::dot(t, bare.normals()[i]), 0.0f, 1e-6f);
    }
}

TEST(MeshData, per_vertex_lists_of_the_wrong_length_and_bad_triangles_are_refused) {
    Mesh m = square();
    Status s = m.setNormals({{0, 1, 0}});
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "mesh \"square\": 1 normals for 4 vertices");
    // Four vertices allow indices 0 to 3. The entry in the message counts from zero, so the bad
    // third index is entry 2.
    s = m.setTriangles({0, 1, 4});
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "mesh \"square\": triangle index 4 (entry 2) names no vertex of 4");
    // A refused list changes nothing: the six indices of the square are still there.
    EXPECT_EQ(m.triangles().size(), 6u);
    s = m.setTriangles({0, 1});
    EXPECT_EQ(s.message(),
              "mesh \"square\": 2 triangle indices is not a whole number of triangles");
    // An empty list has no entries to complain about, so the message can only come from the
    // channel number.
    s = m.setUVs(8, std::vector<Vec2>{});
    EXPECT_EQ(s.message(), "mesh \"square\": texture-coordinate channel 8 is not one of 0 to 7");
    s = m.setUVs(3, std::vector<Vec3>{{1, 2, 3}});
    EXPECT_EQ(s.message(), "mesh \"square\": 1 texture coordinates for 4 vertices");
    // Dimension 0 means the channel holds nothing, so the refused list was not stored.
    EXPECT_EQ(m.uvDimension(3), 0);
}

TEST(MeshData, channels_keep_their_width_and_new_vertices_drop_what_no_longer_fits) {
    Mesh m = square();
    ASSERT_TRUE(m.setUVs(3, std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, -1}}));
    EXPECT_EQ(m.uvDimension(0), 2);
    EXPECT_EQ(m.uvDimension(3), 3);
    std::vector<Vec3> three;
    m.getUVs(3, three);
    EXPECT_EQ(three[1], Vec3(4, 5, 6));
    std::vector<Vec2> two;
    m.getUVs(0, two);
    EXPECT_EQ(two[2], Vec2(1, 1));

    // Going from four vertices to three leaves both texture-coordinate channels one entry too
    // long, and they are dropped rather than cut. The triangle list goes as a whole, although its
    // first triangle 0, 2, 1 would still fit.
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(m.uvDimension(0), 0);
    EXPECT_EQ(m.uvDimension(3), 0);
    EXPECT_TRUE(m.triangles().empty());  // index 3 names no vertex now
}

class RendererMesh : public test::EngineTest {};

TEST_F(RendererMesh, a_primitive_renderer_gives_its_model_in_object_space) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Box", "components": [
        {"class": "MeshRenderer", "size": [2, 1, 4], "center": [0, 0.5, 0]}]}]})"));
    const auto mesh = drawnMeshOf(*world.findByPath("/Box"));
    ASSERT_TRUE(mesh);
    // Six faces with four corners each: corners are not shared between faces, so each face can
    // keep a flat normal.
    EXPECT_EQ(mesh->vertexCount(), 24u);
    // Half of size (2, 1, 4) is (1, 0.5, 2). Around the centre (0, 0.5, 0) that spans (-1, 0, -2)
    // to (1, 1, 2).
    EXPECT_EQ(mesh->bounds().min(), Vec3(-1, 0, -2));
    EXPECT_EQ(mesh->bounds().max(), Vec3(1, 1, 2));
    for (const Vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
    // A filter's mesh wins over the renderer's model.
    auto* filter = world.findByPath("/Box")->addComponent<MeshFilter>();
    // This mesh has no vertices and still wins. The comparison is of pointers, so the filter's own
    // mesh must come back and not a copy.
    filter->sharedMesh = std::make_shared<Mesh>("own");
    EXPECT_EQ(drawnMeshOf(*world.findByPath("/Box")), filter->sharedMesh);
}

TEST_F(RendererMesh, a_model_renderer_gives_all_its_parts_as_one_mesh_at_its_size) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Sign", "components": [
        {"class": "MeshRenderer", "shape": "model", "model": "signpost", "size": [2, 1, 1]}]}]})"));
    const auto mesh = drawnMeshOf(*world.findByPath("/Sign"));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 16u) << "the post's and the board's corners";
    // 72 indices are 24 triangles, twelve for each of two boxes with eight corners.
    EXPECT_EQ(mesh->triangles().size(), 72u);
    EXPECT_NEAR(mesh->bounds().min().x, -0.8f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max().y, 1.2f, 1e-5f);
    EXPECT_EQ(mesh->normals().size(), 16u);
}

}  // namespace
}  // namespace hs
