// The engine's render model: primitive geometry, cameras projecting to the screen, renderer
// colours with materials.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/case_name.h"

namespace hs {
namespace {

// One row of the geometry test: a shape, the box it must fill and a point to judge "outward" from.
// Printing a row gives the shape's name.
struct ShapeCase {
    PrimitiveShape shape;
    Vec3 half;          // half extents of the box the shape must fill
    Vec3 inside{0.0f};  // a point strictly inside (the ramp's slope passes through the origin)
    friend std::ostream& operator<<(std::ostream& o, const ShapeCase& c) {
        return o << primitiveShapeName(c.shape);
    }
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

// Measures the mesh as built against the row's numbers, then checks each triangle for facing. With
// back faces culled, a triangle wound the wrong way would be a hole in the shape.
TEST_P(PrimitiveShapes, every_triangle_faces_out_and_the_shape_fills_its_documented_size) {
    MeshData m;
    buildPrimitiveMesh(GetParam().shape, m);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    // Starts inside out, so the first vertex replaces both corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        // No vertex may lie outside the bounding radius, or anything that relies on that sphere
        // would treat part of the shape as absent.
        EXPECT_LE(glm::length(p), primitiveBoundingRadius(GetParam().shape) + 1e-4f);
    }
    EXPECT_NEAR(hi.x, GetParam().half.x, 1e-4f);
    EXPECT_NEAR(hi.y, GetParam().half.y, 1e-4f);
    EXPECT_NEAR(lo.y, GetParam().shape == PrimitiveShape::Plane ? 0.0f : -GetParam().half.y, 1e-4f);
    // Every shape here is convex (the plane is flat), so an outward face has its winding normal
    // pointing away from a point inside, like its vertex normals.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        // Points to the side the winding faces; its length is twice the triangle's area.
        const Vec3 n = glm::cross(b - a, c - a);
        // With almost no area the direction is mostly rounding error, so such a triangle proves
        // nothing either way.
        if (glm::length(n) < 1e-7f) continue;  // pole slivers
        const Vec3 centroid = (a + b + c) / 3.0f;
        // The plane's centroids lie in the plane itself, so a vector from the origin would be at
        // right angles to the normal and give 0. Up is the outward side there.
        const Vec3 out = GetParam().shape == PrimitiveShape::Plane ? Vec3(0, 1, 0)
                                                                   : centroid - GetParam().inside;
        EXPECT_GT(glm::dot(n, out), 0.0f) << "triangle " << i / 3 << " faces in";
        // Lighting uses the vertex normals and culling the winding, so the two must agree on the
        // side.
        EXPECT_GT(glm::dot(n, m.normals[m.indices[i]]), 0.0f) << "triangle " << i / 3;
    }
}

// Half extents, so the cylinder and the capsule are 1 wide and 2 tall. The ramp needs its own
// inner point: from the origin, which lies on its slope, the slope's centroid would give no
// outward direction.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(ShapeCase{PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{PrimitiveShape::Plane, {0.5f, 0.0f, 0.5f}},
                      ShapeCase{PrimitiveShape::Ramp, {0.5f, 0.5f, 0.5f}, {0.0f, -0.2f, 0.2f}}),
    test::CaseName());

// Mesh and Model have no row in the geometry table above, but they need names as much as the built
// shapes do.
TEST(PrimitiveShapeNames, names_round_trip_and_unknown_names_are_unknown) {
    for (auto s : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                   PrimitiveShape::Capsule, PrimitiveShape::Plane, PrimitiveShape::Ramp,
                   PrimitiveShape::Mesh, PrimitiveShape::Model})
        EXPECT_EQ(primitiveShapeFromName(primitiveShapeName(s)), s);
    // The lookup is exact: this spelling is not the one primitiveShapeName returns, so it gives
    // Unknown and not a near match.
    EXPECT_EQ(primitiveShapeFromName("Box"), PrimitiveShape::Unknown);
    EXPECT_EQ(primitiveShapeFromName(""), PrimitiveShape::Unknown);
}

// A camera left at the origin, looking along +Z, on a 1280 by 720 screen whose middle is (640,
// 360).
class CameraProjection : public ::testing::Test {
  protected:
    CameraProjection() {
        world.settings().screenWidth = 1280;
        world.settings().screenHeight = 720;
        Object* o = world.createObject("Eye");
        cam = o->addComponent<Camera>();
    }
    World world;
    Camera* cam = nullptr;
};

TEST_F(CameraProjection, a_point_ahead_lands_in_the_middle_and_right_is_right) {
    const Vec3 ahead = cam->worldToScreenPoint(Vec3(0, 0, 10));
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    // The third value is the distance ahead of the camera, not a depth from 0 to 1, and it turns
    // negative behind it. Callers need that sign to reject points behind the view.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->worldToScreenPoint(Vec3(1, 0, 10)).x, 640.0f);
    // Screen y grows upwards, so a higher point has the larger y.
    EXPECT_GT(cam->worldToScreenPoint(Vec3(0, 1, 10)).y, 360.0f);
    EXPECT_LT(cam->worldToScreenPoint(Vec3(0, 0, -10)).z, 0.0f);
}

TEST_F(CameraProjection, the_edge_of_the_view_is_half_the_field_of_view_away) {
    // At distance d the top of the screen is d * tan(fov / 2) up.
    cam->fieldOfView = 90.0f;
    // tan(45 degrees) is 1, so at distance 10 the top edge is 10 up and lands on y = 720.
    EXPECT_NEAR(cam->worldToScreenPoint(Vec3(0, 10, 10)).y, 720.0f, 1e-2f);
    const float aspect = 1280.0f / 720.0f;
    // The field of view is vertical. The side edge is wider by the aspect, 10 * 1.78 = 17.8 to the
    // right.
    EXPECT_NEAR(cam->worldToScreenPoint(Vec3(10 * aspect, 0, 10)).x, 1280.0f, 1e-2f);
}

TEST_F(CameraProjection, the_view_follows_the_camera_object) {
    cam->transform().setPosition(Vec3(5, 2, 0));
    cam->transform().setEulerAngles(Vec3(0, 90, 0));  // yaw right: forward becomes +X
    // The camera is at (5, 2, 0) facing +X, so this point is exactly 10 ahead and lands in the
    // middle.
    const Vec3 p = cam->worldToScreenPoint(Vec3(15, 2, 0));
    EXPECT_NEAR(p.x, 640.0f, 1e-2f);
    EXPECT_NEAR(p.y, 360.0f, 1e-2f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // Facing +X, the old forward (+Z) is on the left of the screen.
    EXPECT_LT(cam->worldToScreenPoint(Vec3(15, 2, 3)).x, 640.0f);
}

TEST_F(CameraProjection, the_active_camera_is_the_highest_depth_then_the_first) {
    Object* second = world.createObject("Second");
    auto* other = second->addComponent<Camera>();
    // Both cameras have the same depth here, so the one made first wins.
    EXPECT_EQ(Camera::active(world), cam);
    other->depth = 1;
    EXPECT_EQ(Camera::active(world), other);
    second->setActive(false);
    EXPECT_EQ(Camera::active(world), cam);
    cam->setEnabled(false);
    // The second camera's object is still inactive, so no camera is left and callers must expect
    // null.
    EXPECT_EQ(Camera::active(world), nullptr);
}

TEST(MeshRendererColour, the_first_plain_material_tints_and_outlines_do_not) {
    World world;
    auto* r = world.createObject("Thing")->addComponent<MeshRenderer>();
    r->color = Color{1.0f, 0.5f, 1.0f, 1.0f};
    Material outline;
    outline.shader = "outline_fill";
    outline.color = Color{0, 0, 0, 1};
    Material paint;
    paint.color = Color{0.5f, 1.0f, 0.0f, 1.0f};
    // The black outline comes first on purpose: taking simply the first material would make the
    // result black.
    r->materials = {AssetRef<Material>{&outline}, AssetRef<Material>{&paint}};
    // Renderer and material colours multiply per channel: (1 * 0.5, 0.5 * 1, 1 * 0, 1 * 1).
    EXPECT_EQ(r->drawColor(), (Color{0.5f, 0.5f, 0.0f, 1.0f}));
    r->materials = {AssetRef<Material>{&outline}};
    EXPECT_EQ(r->drawColor(), r->color);
}

}  // namespace
}  // namespace hs
