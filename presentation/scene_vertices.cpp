/*
 * Turns indexed triangles into separate vertices per corner, then gives corners that share a place
 * a common direction for outlines. verticesOfTriangles leaves that direction zero, so
 * smoothNormals has to run afterwards, once all the vertices are there; until then the shader has
 * nothing to grow an outline along.
 */
#include "presentation/scene_vertices.h"

#include <cmath>
#include <unordered_map>

#include <glm/geometric.hpp>

namespace hs {

void smoothNormals(std::vector<SceneVertex>& v) {
    // Places are compared on a grid of 1/4096 units: the seam of a round model computes the
    // same point twice with slightly different rounding.
    struct Key {
        int32_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return (static_cast<size_t>(static_cast<uint32_t>(k.x)) * 73856093u) ^
                   (static_cast<size_t>(static_cast<uint32_t>(k.y)) * 19349663u) ^
                   (static_cast<size_t>(static_cast<uint32_t>(k.z)) * 83492791u);
        }
    };
    // Rounding to the nearest step makes 1.0 and 1.00001 both 4096, so they share a key.
    auto keyOf = [](Vec3 p) {
        return Key{static_cast<int32_t>(std::lround(p.x * 4096.0f)),
                   static_cast<int32_t>(std::lround(p.y * 4096.0f)),
                   static_cast<int32_t>(std::lround(p.z * 4096.0f))};
    };
    std::unordered_map<Key, Vec3, KeyHash> sums;
    sums.reserve(v.size());
    // The first pass must finish before any direction is read, since later vertices can still add
    // to a sum.
    for (const auto& x : v) sums[keyOf(x.position)] += x.normal;
    for (auto& x : v) {
        const Vec3 n = sums[keyOf(x.position)];
        const float len = glm::length(n);
        // Opposite normals, as on a two-sided sheet, cancel out; the vertex then keeps its own
        // normal rather than dividing by nearly zero.
        x.smooth = len > 1e-6f ? n / len : x.normal;
    }
}

void verticesOfTriangles(const std::vector<Vec3>& pos, const std::vector<Vec3>& normals,
                         const std::vector<int32_t>& tris, std::vector<SceneVertex>& out,
                         std::vector<uint32_t>& indices, const std::vector<Vec2>& uvs) {
    const size_t nv = pos.size();
    // An array counts only with exactly one entry per position; otherwise it is ignored whole, so
    // the lookups below stay in range.
    const bool smooth = normals.size() == nv;
    const bool mapped = uvs.size() == nv;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int32_t idx[3] = {tris[t], tris[t + 1], tris[t + 2]};
        bool ok = true;
        for (int32_t k : idx) ok = ok && k >= 0 && static_cast<size_t>(k) < nv;
        if (!ok) continue;
        const Vec3 a = pos[static_cast<size_t>(idx[0])], b = pos[static_cast<size_t>(idx[1])],
                   c = pos[static_cast<size_t>(idx[2])];
        // The cross product follows the winding order, and its length is zero for a triangle
        // without area, which gets an upward normal instead.
        const Vec3 face = glm::cross(b - a, c - a);
        const float len = glm::length(face);
        for (int32_t k : idx) {
            const Vec3 n = smooth ? normals[static_cast<size_t>(k)]
                                  : (len > 0.0f ? face / len : Vec3(0, 1, 0));
            out.push_back({pos[static_cast<size_t>(k)], n, Vec3(0.0f),
                           mapped ? uvs[static_cast<size_t>(k)] : Vec2(0.0f), Vec4(1.0f), -1.0f});
            // Each index is its own position in the list, so out and indices must have equal
            // lengths on entry for appended meshes to line up.
            indices.push_back(static_cast<uint32_t>(indices.size()));
        }
    }
}

}  // namespace hs
