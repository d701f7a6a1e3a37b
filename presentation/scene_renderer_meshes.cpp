/*
 * Turns triangle data into GL vertex arrays. Each source is first made into a list of SceneVertex
 * with smoothed normals, and upload() then creates the buffers. rendererMesh() and filterMesh()
 * stamp their cache entry with frame_ when asked for it, and forgetStale() frees entries by that
 * stamp, so a pointer they return must not be kept past that call. The GL context must be current
 * throughout.
 */
#include "presentation/scene_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/render/mesh_filter.h"

// The models' vertex buffers: primitives uploaded once, mesh data and mesh filters' meshes kept
// while something draws them, model parts for the life of the renderer.
namespace hs {

// Overwrites the handles in g without deleting them, so a caller that reuses a Gpu releases it
// first.
Status SceneRenderer::upload(const std::vector<SceneVertex>& v,
                             const std::vector<uint32_t>& indices, Gpu& g) {
    float r = 0.0f;
    // Measured from the origin, not the mesh's middle: a lone vertex at (3, 4, 0) gives radius 5.
    for (const SceneVertex& x : v) r = std::max(r, glm::length(x.position));
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(SceneVertex)), v.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Attributes 0 to 2 are read at offsets of 0, 1 and 2 Vec3s, so SceneVertex must begin with
    // three packed Vec3s.
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                              reinterpret_cast<void*>(a * sizeof(Vec3)));
    }
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 2, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                          reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
    glEnableVertexAttribArray(13);
    glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                          reinterpret_cast<void*>(offsetof(SceneVertex, color)));
    glEnableVertexAttribArray(14);
    glVertexAttribPointer(14, 1, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                          reinterpret_cast<void*>(offsetof(SceneVertex, layer)));
    // These ten slots advance once per instance: four for the model matrix, three for the normal
    // matrix, and one each for colour, outline width and texture. Their pointers are not set here
    // and must be before drawing.
    for (GLuint a : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 15u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    g.radius = r;
    return Status::ok();
}

Status SceneRenderer::uploadMeshData(const MeshData& m, Gpu& g) {
    std::vector<SceneVertex> v(m.positions.size());
    // A vertex without a normal gets straight up; the third vector stays zero until
    // smoothNormals().
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = SceneVertex{m.positions[i], i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0),
                           Vec3(0.0f)};
    smoothNormals(v);
    return upload(v, m.indices, g);
}

const SceneRenderer::Gpu* SceneRenderer::rendererMesh(const MeshRenderer& r) {
    if (r.vertices.empty() || r.triangles.size() < 3) return nullptr;
    // Map entries keep their address when the map grows, so pointers handed out earlier in the
    // frame stay valid.
    CachedMesh& c = rendererMeshes_[r.slotIndex()];
    c.lastFrame = frame_;
    // The generation catches a new renderer in a reused slot; the version and counts catch changed
    // data.
    if (c.gpu.vao && c.generation == r.slotGeneration() && c.version == r.meshVersion() &&
        c.vertexCount == r.vertices.size() && c.indexCount == r.triangles.size())
        return &c.gpu;
    // New or changed mesh data (rare: loading, authoring): rebuild its buffers.
    release(c.gpu);
    c.generation = r.slotGeneration();
    c.version = r.meshVersion();
    c.vertexCount = r.vertices.size();
    c.indexCount = r.triangles.size();
    std::vector<SceneVertex> v;
    std::vector<uint32_t> indices;
    verticesOfTriangles(r.vertices, r.normals, r.triangles, v, indices);
    if (indices.empty()) return nullptr;
    smoothNormals(v);
    upload(v, indices, c.gpu);
    return &c.gpu;
}

const SceneRenderer::Gpu* SceneRenderer::filterMesh(const std::shared_ptr<Mesh>& mesh) {
    if (mesh->vertexCount() == 0 || mesh->triangles().size() < 3) return nullptr;
    CachedMesh& c = filterMeshes_[mesh.get()];
    c.lastFrame = frame_;
    // Neither owner ordering before the other means both share one control block. The weak pointer
    // keeps that block allocated, so a later mesh cannot match by chance.
    if (c.gpu.vao && !c.owner.owner_before(mesh) && !mesh.owner_before(c.owner) &&
        c.vertexCount == mesh->vertexCount() && c.indexCount == mesh->triangles().size() &&
        c.vertexData == mesh->vertices().data())
        return &c.gpu;
    release(c.gpu);
    c.owner = mesh;
    c.vertexCount = mesh->vertexCount();
    c.indexCount = mesh->triangles().size();
    c.vertexData = mesh->vertices().data();
    std::vector<SceneVertex> v;
    std::vector<uint32_t> indices;
    verticesOfTriangles(mesh->vertices(), mesh->normals(), mesh->triangles(), v, indices);
    if (indices.empty()) return nullptr;
    // Outline meshes carry their smoothed normals in texture channel 3; others get them here.
    std::vector<Vec3> stored;
    mesh->getUVs(3, stored);
    // Stored normals are used when there is one per vertex; otherwise they are computed.
    if (stored.size() == mesh->vertexCount() && mesh->normals().size() == mesh->vertexCount()) {
        size_t i = 0;
        // Relies on v holding three corners per triangle in index order: t = 3, k = 1 fills v[4]
        // from the vertex named by triangles()[4].
        for (size_t t = 0; t + 2 < mesh->triangles().size(); t += 3)
            for (int k = 0; k < 3; ++k)
                if (i < v.size())
                    v[i++].smooth = stored[static_cast<size_t>(mesh->triangles()[t + k])];
    } else {
        smoothNormals(v);
    }
    upload(v, indices, c.gpu);
    return &c.gpu;
}

namespace {

// Things smaller than this (radius in metres) throw no shadow worth a draw of its own.
constexpr float kSmallestCaster = 0.25f;

// A texture place for a part without uvs: the face's two other axes, as primitives take them.
Vec2 boxMapped(const SceneVertex& v) {
    // The largest normal component picks the axis to drop, ties going to x, then y: a normal of
    // (0.6, 0, 0.8) maps by x and y.
    const Vec3 a = glm::abs(v.normal);
    const Vec3& q = v.position;
    return a.x >= a.y && a.x >= a.z ? Vec2(q.z, q.y) : (a.y >= a.z ? Vec2(q.x, q.z) : Vec2(q.x, q.y));
}

}  // namespace

const SceneRenderer::ModelGpu& SceneRenderer::modelMesh(const Model& model) {
    auto it = modelMeshes_.find(&model);
    // Found by address alone, so later changes to a model's parts are not picked up here.
    if (it != modelMeshes_.end()) return it->second;
    ModelGpu& g = modelMeshes_[&model];
    // All parts in one mesh, each vertex with its part's colour and texture; see-through parts
    // apart, to be drawn after everything solid.
    for (const bool seeThrough : {false, true}) {
        std::vector<SceneVertex> v;
        std::vector<uint32_t> indices;
        for (const ModelPart& part : model.parts) {
            // Puts every part in exactly one of the two meshes: alpha 0.5 goes to the see-through
            // one, 1 to the solid one.
            if ((part.color.a < 0.999f) != seeThrough) continue;
            // Marks where this part's vertices start in the shared list, so the loop below leaves
            // earlier parts alone.
            const size_t first = v.size();
            verticesOfTriangles(part.positions, part.normals, part.triangles, v, indices, part.uvs);
            const float layer = static_cast<float>(textures_.layerOf(part.texture));
            // Tiles per metre: at 2 metres per tile this is 0.5, so a uv of 3 metres becomes 1.5
            // tiles.
            const float tiles = part.texture ? 1.0f / part.texture->metresPerTile : 0.0f;
            for (size_t i = first; i < v.size(); ++i) {
                v[i].color = Vec4(part.color.r, part.color.g, part.color.b, part.color.a);
                v[i].layer = layer;
                v[i].uv = (part.uvs.empty() ? boxMapped(v[i]) : v[i].uv) * tiles;
            }
        }
        // A half without triangles keeps its zero handles and index count.
        if (indices.empty()) continue;
        smoothNormals(v);
        Gpu& out = seeThrough ? g.transparent : g.opaque;
        upload(v, indices, out);
        // Must follow upload(), which sets the radius.
        out.castsShadow = !seeThrough && out.radius >= kSmallestCaster;
    }
    return g;
}

void SceneRenderer::forgetStale() {
    // Meshes no renderer drew last frame are let go (their renderers are gone or hidden).
    for (auto it = rendererMeshes_.begin(); it != rendererMeshes_.end();) {
        // An entry last used in frame 9 survives frame 10 and goes in frame 11. Adding on the left
        // avoids unsigned wraparound when frame_ is 0.
        if (it->second.lastFrame + 1 < frame_) {
            // Gpu has no destructor, so erasing alone would leak the GL objects.
            release(it->second.gpu);
            it = rendererMeshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = filterMeshes_.begin(); it != filterMeshes_.end();) {
        // A destroyed mesh's buffers go at once, even if drawn last frame.
        if (it->second.lastFrame + 1 < frame_ || it->second.owner.expired()) {
            release(it->second.gpu);
            it = filterMeshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hs
