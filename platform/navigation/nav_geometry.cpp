#include "platform/navigation/nav_geometry.h"

#include <utility>

namespace hs {

void NavGeometry::addBox(Vec3 center, Vec3 halfExtents) {
    // Each face as (normal, u, v) with u x v = normal, so (-u-v, +u-v, +u+v) winds outward.
    const Vec3 x{halfExtents.x, 0.0f, 0.0f};
    const Vec3 y{0.0f, halfExtents.y, 0.0f};
    const Vec3 z{0.0f, 0.0f, halfExtents.z};
    const Vec3 faces[6][3] = {
        {y, z, x}, {-y, x, z}, {x, y, z}, {-x, z, y}, {z, x, y}, {-z, y, x},
    };
    for (const auto& f : faces) {
        const Vec3 c = center + f[0];
        const auto base = static_cast<uint32_t>(positions.size());
        positions.push_back(c - f[1] - f[2]);
        positions.push_back(c + f[1] - f[2]);
        positions.push_back(c + f[1] + f[2]);
        positions.push_back(c - f[1] + f[2]);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
}

void NavGeometry::flipWinding() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

}  // namespace hs
