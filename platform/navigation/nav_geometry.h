#pragma once
// The static walkable geometry a navigation mesh is built from: a world-space triangle soup.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"

namespace hs {

/// Triangles in world space, three indices each. Winding: a floor's triangles run counter-clockwise
/// seen from above (OpenGL front faces, normal (b - a) x (c - a) pointing +Y); a floor wound the
/// other way faces down and is not walkable, so call flipWinding() on clockwise input.
struct NavGeometry {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;

    /// Appends a closed box (faces outward) centred at `center` with half sizes `halfExtents`.
    void addBox(Vec3 center, Vec3 halfExtents);
    /// Reverses every triangle, turning clockwise input into the winding the build expects.
    void flipWinding();
    size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace hs
