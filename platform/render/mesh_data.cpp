/*
 * Stores a mesh's vertex data and derives bounds, normals and tangents from it. The setters keep
 * one rule that the recalculations index by: each per-vertex list is empty or as long as the
 * positions, and each triangle index names a vertex. Positions therefore go in first, then the
 * lists checked against them. Derived data is not refreshed by the setters, so the recalculations
 * have to be called after a change, with normals before tangents.
 */
#include "platform/render/mesh_data.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace hs {

namespace {

// A unit vector at right angles to n (x when n is zero or not a number).
Vec3 anyOrthogonal(Vec3 n) {
    const float len = glm::length(n);
    // Written as a negated test so that a NaN length, which fails every comparison, also ends
    // here.
    if (!(len > 0.0f)) return Vec3(1.0f, 0.0f, 0.0f);
    n /= len;
    // The axis must not be nearly parallel to n, or taking away its share along n would leave
    // almost nothing to normalise. With |n.x| below 0.9 at least about 0.44 of the x axis remains;
    // n = (1, 0, 0) uses y instead.
    const Vec3 axis = std::fabs(n.x) < 0.9f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(axis - n * glm::dot(n, axis));
}

// All channels are stored four wide, so (0.25, 0.5) becomes (0.25, 0.5, 0, 0); uvDims_ remembers
// how many components were given.
template <class V>
Vec4 widen(const V& v) {
    Vec4 w(0.0f);
    for (int k = 0; k < V::length(); ++k) w[k] = v[k];
    return w;
}

}  // namespace

Status Mesh::checkLength(size_t n, const char* what) const {
    // Zero is accepted whatever the vertex count, which lets a caller clear a list by setting an
    // empty one.
    if (n == 0 || n == vertices_.size()) return Status::ok();
    return Status::error("mesh \"" + name + "\": " + std::to_string(n) + " " + what + " for " +
                         std::to_string(vertices_.size()) + " vertices");
}

Status Mesh::checkChannel(int channel, size_t n) const {
    if (channel < 0 || channel >= kUvChannels)
        return Status::error("mesh \"" + name + "\": texture-coordinate channel " +
                             std::to_string(channel) + " is not one of 0 to 7");
    return checkLength(n, "texture coordinates");
}

// Lists of a matching length stay even though the positions are new, so normals, tangents and
// bounds may describe the old shape until they are recalculated.
void Mesh::setVertices(std::vector<Vec3> positions) {
    vertices_ = std::move(positions);
    const size_t n = vertices_.size();
    if (normals_.size() != n) normals_.clear();
    if (tangents_.size() != n) tangents_.clear();
    for (int c = 0; c < kUvChannels; ++c)
        if (uvs_[c].size() != n) {
            uvs_[c].clear();
            uvDims_[c] = 0;
        }
    for (int32_t i : triangles_)
        if (i < 0 || static_cast<size_t>(i) >= n) {
            // One bad index drops the whole list, not just its triangle. The loop has to stop here
            // because clearing the vector invalidates the iterators it runs on.
            triangles_.clear();
            break;
        }
}

Status Mesh::setTriangles(std::vector<int32_t> indices) {
    if (indices.size() % 3 != 0)
        return Status::error("mesh \"" + name + "\": " + std::to_string(indices.size()) +
                             " triangle indices is not a whole number of triangles");
    // The whole list is checked before anything is stored, so a refusal leaves the old triangles
    // intact. With no vertices, only an empty list passes.
    for (size_t k = 0; k < indices.size(); ++k)
        if (indices[k] < 0 || static_cast<size_t>(indices[k]) >= vertices_.size())
            return Status::error("mesh \"" + name + "\": triangle index " +
                                 std::to_string(indices[k]) + " (entry " + std::to_string(k) +
                                 ") names no vertex of " + std::to_string(vertices_.size()));
    triangles_ = std::move(indices);
    return Status::ok();
}

Status Mesh::setNormals(std::vector<Vec3> n) {
    Status s = checkLength(n.size(), "normals");
    if (s) normals_ = std::move(n);
    return s;
}

Status Mesh::setTangents(std::vector<Vec4> t) {
    Status s = checkLength(t.size(), "tangents");
    if (s) tangents_ = std::move(t);
    return s;
}

// Shared by the three setUVs overloads. The checks come before the channel is used as an array
// index and before the old values are cleared, so a refused call changes nothing. An empty list
// sets the dimension to 0, which marks the channel as unused.
template <class V>
Status Mesh::storeUVs(int channel, const std::vector<V>& uvs) {
    Status s = checkChannel(channel, uvs.size());
    if (!s) return s;
    auto& dst = uvs_[static_cast<size_t>(channel)];
    dst.clear();
    dst.reserve(uvs.size());
    for (const V& v : uvs) dst.push_back(widen(v));
    uvDims_[static_cast<size_t>(channel)] = uvs.empty() ? 0 : static_cast<uint8_t>(V::length());
    return s;
}

Status Mesh::setUVs(int channel, const std::vector<Vec2>& uvs) {
    return storeUVs(channel, uvs);
}
Status Mesh::setUVs(int channel, const std::vector<Vec3>& uvs) {
    return storeUVs(channel, uvs);
}
Status Mesh::setUVs(int channel, const std::vector<Vec4>& uvs) {
    return storeUVs(channel, uvs);
}

int Mesh::uvDimension(int channel) const {
    if (channel < 0 || channel >= kUvChannels) return 0;
    return uvDims_[static_cast<size_t>(channel)];
}

void Mesh::getUVs(int channel, std::vector<Vec2>& out) const {
    // Cleared before the channel is tested, so a bad or unused channel never leaves the caller's
    // earlier values in place. Reading a wider channel this way drops z and w.
    out.clear();
    if (uvDimension(channel) == 0) return;
    for (const Vec4& v : uvs_[static_cast<size_t>(channel)]) out.emplace_back(v.x, v.y);
}
void Mesh::getUVs(int channel, std::vector<Vec3>& out) const {
    out.clear();
    if (uvDimension(channel) == 0) return;
    for (const Vec4& v : uvs_[static_cast<size_t>(channel)]) out.emplace_back(v.x, v.y, v.z);
}
void Mesh::getUVs(int channel, std::vector<Vec4>& out) const {
    out.clear();
    if (uvDimension(channel) == 0) return;
    out = uvs_[static_cast<size_t>(channel)];
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values of 2
    // and 6 give centre 4 and extent 2.
    Vec3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vec3& p : vertices_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> sum(vertices_.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const size_t a = static_cast<size_t>(triangles_[t]);
        const size_t b = static_cast<size_t>(triangles_[t + 1]);
        const size_t c = static_cast<size_t>(triangles_[t + 2]);
        // The cross product's length is twice the area: that is the weight.
        const Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    for (Vec3& n : sum) {
        const float len = glm::length(n);
        // A vertex on no triangle, or only on triangles without area, has a zero sum and must not
        // be divided.
        n = len > 0.0f ? n / len : Vec3(0.0f);
    }
    normals_ = std::move(sum);
}

void Mesh::recalculateTangents() {
    // The setters allow only a full list or none, so a mismatch means there are no normals yet.
    // They are needed below for each vertex.
    if (normals_.size() != vertices_.size()) recalculateNormals();
    const size_t n = vertices_.size();
    std::vector<Vec3> along(n, Vec3(0.0f)), across(n, Vec3(0.0f));
    const auto& uv = uvs_[0];
    if (uvDims_[0] != 0) {
        for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
            const size_t i0 = static_cast<size_t>(triangles_[t]);
            const size_t i1 = static_cast<size_t>(triangles_[t + 1]);
            const size_t i2 = static_cast<size_t>(triangles_[t + 2]);
            const Vec3 e1 = vertices_[i1] - vertices_[i0], e2 = vertices_[i2] - vertices_[i0];
            const float du1 = uv[i1].x - uv[i0].x, dv1 = uv[i1].y - uv[i0].y;
            const float du2 = uv[i2].x - uv[i0].x, dv2 = uv[i2].y - uv[i0].y;
            // Twice the signed area of the triangle in texture space; it is negative where the
            // texture is mirrored.
            const float r = du1 * dv2 - du2 * dv1;
            if (!(std::fabs(r) > 1e-12f)) continue;  // the texture is squashed flat here
            // Solves for the change in position per unit of u (s) and of v (tt). With e1 = (1, 0,
            // 0), e2 = (0, 1, 0), du1 = dv2 = 2 and the others 0, r is 4, s is (0.5, 0, 0) and tt
            // is (0, 0.5, 0).
            const Vec3 s = (e1 * dv2 - e2 * dv1) / r;
            const Vec3 tt = (e2 * du1 - e1 * du2) / r;
            for (size_t i : {i0, i1, i2}) {
                along[i] += s;
                across[i] += tt;
            }
        }
    }
    tangents_.assign(n, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    for (size_t i = 0; i < n; ++i) {
        const Vec3 nn = normals_[i];
        // Takes away the part along the normal, so the tangent lies in the surface. If nothing is
        // left, as when no triangle contributed, the fallback below is used.
        Vec3 t = along[i] - nn * glm::dot(nn, along[i]);
        const float len = glm::length(t);
        if (len > 1e-12f) {
            t /= len;
            // The sign tells whether cross(normal, tangent) runs with increasing v or against it.
            // For normal z and tangent x the cross product is +y, so a v that grows towards -y
            // gives -1.
            const float w = glm::dot(glm::cross(nn, t), across[i]) < 0.0f ? -1.0f : 1.0f;
            tangents_[i] = Vec4(t, w);
        } else {
            tangents_[i] = Vec4(anyOrthogonal(nn), 1.0f);
        }
    }
}

}  // namespace hs
