#pragma once
// A mesh as data: vertex positions, normals, tangents, up to eight texture-coordinate channels
// and a triangle list, with the engine's standard recalculation of bounds, normals and tangents.
// Meshes are built while a level loads, never in a steady frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/status.h"
#include "platform/math/types.h"

namespace hs {

/// An axis-aligned box by its centre and half sizes.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool operator==(const Bounds&) const = default;
};

class Mesh {
  public:
    static constexpr int kUvChannels = 8;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    size_t vertexCount() const { return vertices_.size(); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Replaces the positions; normals, tangents and channels of another length are dropped,
    /// and so are the triangles when an index no longer names a vertex.
    void setVertices(std::vector<Vec3> positions);

    /// Three indices per triangle, each naming a vertex; a list that breaks either is refused
    /// and the triangles stay as they were.
    const std::vector<int32_t>& triangles() const { return triangles_; }
    Status setTriangles(std::vector<int32_t> indices);

    /// One per vertex (or none); a list of another length is refused.
    const std::vector<Vec3>& normals() const { return normals_; }
    Status setNormals(std::vector<Vec3> n);
    /// One per vertex (or none), w the handedness (±1); a list of another length is refused.
    const std::vector<Vec4>& tangents() const { return tangents_; }
    Status setTangents(std::vector<Vec4> t);

    /// Texture-coordinate channels 0..7 hold two, three or four components per vertex (or
    /// nothing). Setting a list of another length than the vertices, or a bad channel, is refused.
    Status setUVs(int channel, const std::vector<Vec2>& uvs);
    Status setUVs(int channel, const std::vector<Vec3>& uvs);
    Status setUVs(int channel, const std::vector<Vec4>& uvs);
    /// Components per vertex of a channel: 0 when it holds nothing (or does not exist).
    int uvDimension(int channel) const;
    /// A channel's values, the missing components as 0; empty when it holds nothing.
    void getUVs(int channel, std::vector<Vec2>& out) const;
    void getUVs(int channel, std::vector<Vec3>& out) const;
    void getUVs(int channel, std::vector<Vec4>& out) const;

    const Bounds& bounds() const { return bounds_; }
    /// The box around every vertex (a zero box for a mesh without vertices).
    void recalculateBounds();
    /// Per vertex, the normalised sum of the face normals of the triangles that use it, each
    /// weighted by its area (front faces wind so that cross(b − a, c − a) points out); vertices
    /// sharing a position but not an index are not merged. A vertex on no triangle gets zero.
    void recalculateNormals();
    /// From the normals and texture channel 0: tangents along increasing u, made orthogonal to
    /// the normal. Where channel 0 holds nothing or is degenerate, any unit vector orthogonal to
    /// the normal, with w = 1. Needs normals (recalculates them when there are none).
    void recalculateTangents();

  private:
    Status checkLength(size_t n, const char* what) const;
    Status checkChannel(int channel, size_t n) const;
    template <class V>
    Status storeUVs(int channel, const std::vector<V>& uvs);

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<int32_t> triangles_;
    std::array<std::vector<Vec4>, kUvChannels> uvs_;
    std::array<uint8_t, kUvChannels> uvDims_{};
    Bounds bounds_;
};

}  // namespace hs
