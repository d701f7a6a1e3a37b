#pragma once
// Vertices of the 3D view's models as the shader reads them, built from mesh data.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"

namespace hs {

/// A vertex as the model shader reads it; `smooth` is the direction outlines grow along. Model
/// parts carry their colour, their texture's layer and their place in it (in tiles); other
/// models are white with no layer (-1), and take their texture from the instance.
struct SceneVertex {
    Vec3 position, normal, smooth;
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
    float layer = -1.0f;
};

/// Sets every vertex's smooth direction to the average normal of all vertices at its place, so
/// a grown outline has no cracks along hard edges.
void smoothNormals(std::vector<SceneVertex>& v);

/// One vertex per triangle corner of indexed data (triangles naming missing vertices are left
/// out), with the given normals, or the face's own where there are none (flat shading), and the
/// given texture places (none when there is not one per position).
void verticesOfTriangles(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                         const std::vector<int32_t>& triangles, std::vector<SceneVertex>& out,
                         std::vector<uint32_t>& indices, const std::vector<Vec2>& uvs = {});

}  // namespace hs
