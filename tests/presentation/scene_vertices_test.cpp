// Vertices of the 3D view: smoothed directions for outlines, triangles of mesh data.
#include "presentation/scene_vertices.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/primitive_mesh.h"

namespace hs {
namespace {

std::vector<SceneVertex> verticesOf(PrimitiveShape shape) {
    MeshData m;
    buildPrimitiveMesh(shape, m);
    std::vector<SceneVertex> v;
    for (size_t i = 0; i < m.positions.size(); ++i) v.push_back({m.positions[i], m.normals[i], {}});
    smoothNormals(v);
    return v;
}

TEST(SmoothNormals, a_box_corner_grows_along_its_diagonal) {
    for (const SceneVertex& x : verticesOf(PrimitiveShape::Box)) {
        const Vec3 diagonal = glm::normalize(x.position);
        EXPECT_NEAR(glm::dot(x.smooth, diagonal), 1.0f, 1e-5f);
    }
}

TEST(SmoothNormals, every_copy_of_a_point_grows_the_same_way_even_on_a_seam) {
    // A crack would open wherever two copies of one point grew apart.
    for (PrimitiveShape shape : {PrimitiveShape::Cylinder, PrimitiveShape::Sphere,
                                 PrimitiveShape::Capsule, PrimitiveShape::Ramp}) {
        const auto v = verticesOf(shape);
        for (size_t i = 0; i < v.size(); ++i) {
            for (size_t j = i + 1; j < v.size(); ++j) {
                if (glm::length(v[i].position - v[j].position) > 1e-5f) continue;
                ASSERT_NEAR(glm::dot(v[i].smooth, v[j].smooth), 1.0f, 1e-5f)
                    << primitiveShapeName(shape) << " vertices " << i << " and " << j;
            }
        }
    }
}

TEST(TrianglesOfData, faces_are_flat_without_normals_and_bad_triangles_are_left_out) {
    const std::vector<Vec3> pos = {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0)};
    std::vector<SceneVertex> out;
    std::vector<uint32_t> idx;
    verticesOfTriangles(pos, {}, {0, 1, 2, 0, 1, 7}, out, idx);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 2}));
    // cross(b - a, c - a) points out: towards -Z, at the viewer of a camera looking along +Z.
    for (const SceneVertex& x : out) EXPECT_NEAR(x.normal.z, -1.0f, 1e-6f);
    out.clear();
    idx.clear();
    const std::vector<Vec3> up(3, Vec3(0, 1, 0));
    verticesOfTriangles(pos, up, {2, 1, 0}, out, idx);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].position, pos[2]);
    EXPECT_EQ(out[0].normal, Vec3(0, 1, 0)) << "given normals are kept";
}

}  // namespace
}  // namespace hs
