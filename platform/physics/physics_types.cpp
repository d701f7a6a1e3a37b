/*
 * Builds Shape values by setting the kind and the fields that go with it, leaving the others at
 * their defaults, and edits the layer matrix one pair of layers at a time.
 */
#include "platform/physics/physics_types.h"

#include <utility>

#include "platform/core/assert.h"

namespace hs {

Shape Shape::box(Vec3 halfExtents, Vec3 center) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

Shape Shape::sphere(float radius, Vec3 center) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

Shape Shape::capsule(float radius, float height, Vec3 center) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}

Shape Shape::mesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices) {
    Shape s;
    s.kind = ShapeKind::TriangleMesh;
    s.positions = std::move(positions);
    s.indices = std::move(indices);
    return s;
}

void LayerMatrix::set(int a, int b, bool collide) {
    HS_ASSERT(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount, "layer out of 0..31");
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;  // no row outside the matrix
    // Both rows change together so that collides gives the same answer either way round: set(3, 5,
    // false) clears bit 5 of row 3 and bit 3 of row 5.
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

}  // namespace hs
