/*
 * Builds a Mesh from what a renderer draws: its own vertex lists, a model's parts joined together,
 * or a generated primitive. In each branch the vertices are set before the triangles and normals,
 * because those setters check against the vertex count. drawnMeshOf puts an object's shared mesh
 * ahead of this. A built mesh is new on each call, while a filter's mesh is the shared one, so
 * changing that affects its other users.
 */
#include "platform/render/mesh_filter.h"

#include <glm/geometric.hpp>

#include "platform/render/mesh_renderer.h"

namespace hs {

std::shared_ptr<Mesh> meshOfRenderer(const MeshRenderer& r) {
    auto mesh = std::make_shared<Mesh>(r.object().name());
    const PrimitiveShape kind = r.shapeKind();
    if (kind == PrimitiveShape::Mesh) {
        mesh->setVertices(r.vertices);
        if (!mesh->setTriangles(r.triangles)) return nullptr;
        // Normals that are refused for their length or simply absent are worked out from the
        // triangles, which therefore have to be set already.
        if (!mesh->setNormals(r.normals) || mesh->normals().empty()) mesh->recalculateNormals();
        mesh->recalculateBounds();
        return mesh;
    }
    if (kind == PrimitiveShape::Model) {
        // All parts as one mesh (an outline goes round the whole model).
        if (!r.model) return nullptr;
        std::vector<Vec3> positions;
        std::vector<int32_t> triangles;
        for (const ModelPart& part : r.model->parts) {
            // Part indices count from the part's own first vertex, so the offset is read before
            // its positions are added: after a part of 10 vertices, index 2 becomes 12.
            const auto base = static_cast<int32_t>(positions.size());
            for (const Vec3& p : part.positions) positions.push_back(r.center + p * r.size);
            for (int32_t t : part.triangles) triangles.push_back(base + t);
        }
        mesh->setVertices(std::move(positions));
        if (!mesh->setTriangles(std::move(triangles))) return nullptr;
        // Computed from the scaled positions, so the size needs no separate correction here.
        mesh->recalculateNormals();
        mesh->recalculateBounds();
        return mesh;
    }
    MeshData data;
    buildPrimitiveMesh(kind, data);
    if (data.positions.empty()) return nullptr;
    // Normals follow the inverse of the size, so a flattened box keeps its faces' directions.
    const Vec3 inv(r.size.x != 0.0f ? 1.0f / r.size.x : 0.0f,
                   r.size.y != 0.0f ? 1.0f / r.size.y : 0.0f,
                   r.size.z != 0.0f ? 1.0f / r.size.z : 0.0f);
    std::vector<Vec3> positions, normals;
    positions.reserve(data.positions.size());
    normals.reserve(data.normals.size());
    for (const Vec3& p : data.positions) positions.push_back(r.center + p * r.size);
    for (const Vec3& n : data.normals) {
        // With size (2, 1, 1) a normal of (0.707, 0.707, 0) becomes (0.354, 0.707, 0), then
        // (0.447, 0.894, 0) at unit length. A size of 0 on an axis removes that component.
        const Vec3 s = n * inv;
        const float len = glm::length(s);
        normals.push_back(len > 0.0f ? s / len : Vec3(0.0f));
    }
    std::vector<int32_t> triangles(data.indices.begin(), data.indices.end());
    mesh->setVertices(std::move(positions));
    mesh->setTriangles(std::move(triangles));
    mesh->setNormals(std::move(normals));
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> drawnMeshOf(const Object& o) {
    // A filter whose mesh is not set does not end the search; the renderer is tried next.
    if (auto* f = o.getComponent<MeshFilter>(); f && f->sharedMesh) return f->sharedMesh;
    if (auto* r = o.getComponent<MeshRenderer>()) return meshOfRenderer(*r);
    return nullptr;
}

}  // namespace hs
