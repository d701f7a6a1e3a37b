#include "presentation/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/quality_settings.h"
#include "platform/world3d/terrain.h"
#include "presentation/gl_util.h"
#include "presentation/scene_shaders.h"

namespace hs {

namespace {

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
glm::vec3 rgb(const Color& c) {
    return glm::vec3(clamp01(c.r), clamp01(c.g), clamp01(c.b));
}

int primitiveIndex(PrimitiveShape s) {
    switch (s) {
        case PrimitiveShape::Box:
            return 0;
        case PrimitiveShape::Sphere:
            return 1;
        case PrimitiveShape::Cylinder:
            return 2;
        case PrimitiveShape::Capsule:
            return 3;
        case PrimitiveShape::Plane:
            return 4;
        case PrimitiveShape::Ramp:
            return 5;
        default:
            return -1;
    }
}

constexpr PrimitiveShape kPrimitiveShapes[] = {PrimitiveShape::Box,      PrimitiveShape::Sphere,
                                               PrimitiveShape::Cylinder, PrimitiveShape::Capsule,
                                               PrimitiveShape::Plane,    PrimitiveShape::Ramp};

// Frustum planes (inward normals) of a view-projection matrix.
void extractPlanes(const glm::mat4& m, std::array<glm::vec4, 6>& out) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    out = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : out) p /= glm::length(glm::vec3(p));
}

}  // namespace

SceneRenderer::SceneRenderer() {
    items_.reserve(2048);
    transparent_.reserve(64);
    instances_.reserve(2048);
    batches_.reserve(64);
    hiddenFrame_.resize(4096);
    rendererMeshes_.reserve(64);
    filterMeshes_.reserve(64);
}

SceneRenderer::~SceneRenderer() {
    for (auto& g : primitives_) release(g);
    for (auto& [k, m] : rendererMeshes_) release(m.gpu);
    for (auto& [k, m] : filterMeshes_) release(m.gpu);
    for (auto& [k, g] : partMeshes_) release(g);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (program_) glDeleteProgram(program_);
}

void SceneRenderer::release(Gpu& g) {
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = Gpu{};
}

Status SceneRenderer::init() {
    if (Status s =
            gl::buildProgram("scene", shaders::kSceneVertex, shaders::kSceneFragment, program_);
        !s)
        return s;
    if (Status s = gl::buildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, skyProgram_);
        !s)
        return s;
    u_.viewProj = glGetUniformLocation(program_, "uViewProj");
    u_.cameraPos = glGetUniformLocation(program_, "uCameraPos");
    u_.sunDir = glGetUniformLocation(program_, "uSunDir");
    u_.sunColor = glGetUniformLocation(program_, "uSunColor");
    u_.ambient = glGetUniformLocation(program_, "uAmbient");
    u_.fog = glGetUniformLocation(program_, "uFog");
    u_.fogColor = glGetUniformLocation(program_, "uFogColor");
    u_.unlit = glGetUniformLocation(program_, "uUnlit");
    u_.lightCount = glGetUniformLocation(program_, "uLightCount");
    u_.lightPos = glGetUniformLocation(program_, "uLightPos");
    u_.lightColor = glGetUniformLocation(program_, "uLightColor");
    u_.lightDir = glGetUniformLocation(program_, "uLightDir");
    u_.mapping = glGetUniformLocation(program_, "uMapping");
    u_.texScale = glGetUniformLocation(program_, "uTexScale");
    u_.texture = glGetUniformLocation(program_, "uTexture");
    sky_.invViewProj = glGetUniformLocation(skyProgram_, "uInvViewProj");
    sky_.zenith = glGetUniformLocation(skyProgram_, "uZenith");
    sky_.horizon = glGetUniformLocation(skyProgram_, "uHorizon");
    sky_.ground = glGetUniformLocation(skyProgram_, "uGround");
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);
    MeshData m;
    for (int i = 0; i < kPrimitives; ++i) {
        buildPrimitiveMesh(kPrimitiveShapes[i], m);
        if (Status s = uploadMeshData(m, primitives_[static_cast<size_t>(i)]); !s) return s;
    }
    return gl::checkErrors("scene renderer setup")
               ? Status::ok()
               : Status::error("OpenGL failed setting up the scene renderer");
}

Status SceneRenderer::upload(const std::vector<SceneVertex>& v,
                             const std::vector<uint32_t>& indices, Gpu& g) {
    float r = 0.0f;
    for (const SceneVertex& x : v) r = std::max(r, glm::length(x.position));
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(SceneVertex)), v.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                              reinterpret_cast<void*>(a * sizeof(Vec3)));
    }
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 2, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                          reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
    for (GLuint a = 3; a <= 11; ++a) {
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
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = SceneVertex{m.positions[i], i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0),
                           Vec3(0.0f)};
    smoothNormals(v);
    return upload(v, m.indices, g);
}

const SceneRenderer::Gpu* SceneRenderer::rendererMesh(const MeshRenderer& r) {
    if (r.vertices.empty() || r.triangles.size() < 3) return nullptr;
    CachedMesh& c = rendererMeshes_[r.slotIndex()];
    c.lastFrame = frame_;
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
    if (stored.size() == mesh->vertexCount() && mesh->normals().size() == mesh->vertexCount()) {
        size_t i = 0;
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

const SceneRenderer::Gpu* SceneRenderer::partMesh(const ModelPart& part) {
    auto it = partMeshes_.find(&part);
    if (it != partMeshes_.end()) return it->second.vao ? &it->second : nullptr;
    Gpu& g = partMeshes_[&part];
    std::vector<SceneVertex> v;
    std::vector<uint32_t> indices;
    verticesOfTriangles(part.positions, part.normals, part.triangles, v, indices, part.uvs);
    if (indices.empty()) return nullptr;
    smoothNormals(v);
    upload(v, indices, g);
    return &g;
}

GLuint SceneRenderer::textureOf(const Texture* t) {
    if (!t) return 0;
    auto it = textures_.find(t);
    if (it != textures_.end()) return it->second;
    const GLuint tex = textureFiles_.get(t->file);
    textures_.emplace(t, tex);
    return tex;
}

void SceneRenderer::add(const Gpu* mesh, const Texture* texture, Mapping mapping, Pass pass,
                        const glm::mat4& model, const Color& color, float depth, float inflate) {
    const glm::mat3 nm = glm::inverseTranspose(glm::mat3(model));
    Instance in;
    std::memcpy(in.model, glm::value_ptr(model), sizeof(in.model));
    std::memcpy(in.normal, glm::value_ptr(nm), sizeof(in.normal));
    in.color[0] = clamp01(color.r);
    in.color[1] = clamp01(color.g);
    in.color[2] = clamp01(color.b);
    in.color[3] = clamp01(color.a);
    in.inflate = inflate;
    if (!texture || pass == Outline) mapping = Untextured;
    if (mapping == Untextured) texture = nullptr;
    auto& list = pass == Transparent ? transparent_ : items_;
    list.push_back({mesh, texture, mapping, pass, static_cast<uint32_t>(list.size()), depth, in});
}

void SceneRenderer::markHidden(const Object& tree) {
    for (const auto& comp : tree.components()) {
        if (!componentCast<MeshRenderer>(comp.get())) continue;
        const size_t slot = comp->slotIndex();
        if (slot >= hiddenFrame_.size())
            hiddenFrame_.resize(std::max(slot + 1, hiddenFrame_.size() * 2));
        hiddenFrame_[slot] = frame_;
    }
    for (const Object* child : tree.children()) markHidden(*child);
}

void SceneRenderer::markDistantTrees(const World& world, Vec3 eye) {
    const auto& trees = world.componentsOf(classInfoOf<TerrainTree>());
    if (trees.empty()) return;
    // Without a terrain its trees are plain objects, drawn as far as anything else.
    const Terrain* terrain = Terrain::active(world);
    if (!terrain) return;
    const float reach = terrain->treeDistance * QualitySettings::drawDistanceFactor();
    for (Component* c : trees) {
        if (!c->isActiveAndEnabled()) continue;
        const Vec3 d = c->transform().position() - eye;
        if (reach > 0.0f && glm::dot(d, d) <= reach * reach) continue;
        markHidden(c->object());
    }
}

void SceneRenderer::gather(const World& world, Vec3 eye) {
    items_.clear();
    transparent_.clear();
    markDistantTrees(world, eye);
    for (Component* c : world.componentsOf(classInfoOf<MeshRenderer>())) {
        if (!c->isActiveAndEnabled()) continue;
        const auto& r = *static_cast<const MeshRenderer*>(c);
        if (r.slotIndex() < hiddenFrame_.size() && hiddenFrame_[r.slotIndex()] == frame_) {
            ++stats_.objectsCulled;
            continue;
        }
        // The object's mesh filter, when it holds a mesh, is what the renderer draws; that mesh
        // is already in the object's space.
        const MeshFilter* filter = r.object().getComponent<MeshFilter>();
        const bool filtered = filter && filter->enabled() && filter->sharedMesh;
        const Model* asset = nullptr;
        const Gpu* mesh = nullptr;
        float meshRadius = 0.0f;
        if (filtered) {
            mesh = filterMesh(filter->sharedMesh);
        } else if (r.shapeKind() == PrimitiveShape::Model) {
            asset = r.model.get();
            if (asset) meshRadius = asset->radius;
        } else {
            const int prim = primitiveIndex(r.shapeKind());
            mesh = prim >= 0 ? &primitives_[static_cast<size_t>(prim)]
                             : (r.shapeKind() == PrimitiveShape::Mesh ? rendererMesh(r) : nullptr);
        }
        if (mesh) meshRadius = mesh->radius;
        if (!mesh && !asset) continue;
        glm::mat4 model = r.transform().localToWorld();
        if (!filtered) model = glm::scale(glm::translate(model, r.center), r.size);
        const glm::mat3 basis(model);
        if (!(std::fabs(glm::determinant(basis)) > 1e-12f)) continue;  // flattened to nothing
        const Vec3 centre(model[3]);
        const float scale =
            std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
        bool surface = r.materials.empty();
        float outline = 0.0f;
        for (const auto& m : r.materials) {
            if (!m || !isOutlineMaterial(*m.get()))
                surface = true;
            else
                outline = std::max(outline, m->width);
        }
        const float radius = meshRadius * scale + outline;
        bool inside = true;
        for (const glm::vec4& p : frustum_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) inside = false;
        if (!inside) {
            ++stats_.objectsCulled;
            continue;
        }
        ++stats_.objectsDrawn;
        const float depth = glm::length(centre - eye);
        const Color col = r.drawColor();
        if (asset) {
            for (const ModelPart& part : asset->parts) {
                const Gpu* pm = partMesh(part);
                if (!pm) continue;
                const Color c{col.r * part.color.r, col.g * part.color.g, col.b * part.color.b,
                              col.a * part.color.a};
                const Texture* tex = part.texture ? part.texture : r.texture.get();
                const Mapping mapping = part.texture && !part.uvs.empty() ? UvMapped : BoxMapped;
                if (surface)
                    add(pm, tex, mapping, c.a < 0.999f ? Transparent : Opaque, model, c, depth, 0.0f);
                addOutlines(r, pm, model, depth);
            }
            continue;
        }
        if (surface)
            add(mesh, r.texture.get(), BoxMapped, col.a < 0.999f ? Transparent : Opaque, model, col,
                depth, 0.0f);
        addOutlines(r, mesh, model, depth);
    }
}

void SceneRenderer::addOutlines(const MeshRenderer& r, const Gpu* mesh, const glm::mat4& model,
                                float depth) {
    for (const auto& m : r.materials) {
        // A mask only keeps the fill off the model itself, which depth testing already does.
        if (!m || !isOutlineMaterial(*m.get()) || m->width <= 0.0f) continue;
        add(mesh, nullptr, Untextured, Outline, model, m->color, depth, m->width);
    }
}

void SceneRenderer::layOut() {
    instances_.clear();
    batches_.clear();
    auto push = [&](const Item& it) {
        if (batches_.empty() || batches_.back().mesh != it.mesh || batches_.back().pass != it.pass ||
            batches_.back().texture != it.texture || batches_.back().mapping != it.mapping)
            batches_.push_back({it.mesh, it.texture, it.mapping, it.pass, instances_.size(), 0});
        instances_.push_back(it.data);
        ++batches_.back().count;
    };
    // Copies of one model in one texture sit side by side: one draw each. Ties keep the scene's
    // order (std::stable_sort would allocate every frame).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.mesh != b.mesh) return std::less<const Gpu*>()(a.mesh, b.mesh);
        if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
        if (a.mapping != b.mapping) return a.mapping < b.mapping;
        return a.order < b.order;
    });
    for (const Item& it : items_) push(it);
    // See-through models far to near; neighbours of one model still share a draw.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& t : transparent_) push(t);
}

void SceneRenderer::drawBatches() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    if (instances_.size() > instanceCapacity_)
        instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
                 nullptr, GL_STREAM_DRAW);
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                        instances_.data());
    Pass current = Opaque;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUniform1i(u_.unlit, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Batch& b : batches_) {
        if (b.pass != current) {
            current = b.pass;
            // Outlines show their inside faces: only the rim beyond the model is in front.
            glCullFace(current == Outline ? GL_FRONT : GL_BACK);
            glUniform1i(u_.unlit, current == Outline ? 1 : 0);
            if (current == Transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
        }
        // A texture whose file could not be read leaves the colour alone.
        const GLuint tex = b.mapping != Untextured ? textureOf(b.texture) : 0;
        glUniform1i(u_.mapping, tex ? b.mapping : Untextured);
        if (tex) {
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1f(u_.texScale, 1.0f / b.texture->metresPerTile);
        }
        glBindVertexArray(b.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const size_t base = b.first * sizeof(Instance);
        auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
        for (GLuint k = 0; k < 4; ++k)
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  at(offsetof(Instance, model) + k * 16));
        for (GLuint k = 0; k < 3; ++k)
            glVertexAttribPointer(7 + k, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  at(offsetof(Instance, normal) + k * 12));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(offsetof(Instance, color)));
        glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(offsetof(Instance, inflate)));
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
}

void SceneRenderer::forgetStale() {
    // Meshes no renderer drew last frame are let go (their renderers are gone or hidden).
    for (auto it = rendererMeshes_.begin(); it != rendererMeshes_.end();) {
        if (it->second.lastFrame + 1 < frame_) {
            release(it->second.gpu);
            it = rendererMeshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = filterMeshes_.begin(); it != filterMeshes_.end();) {
        if (it->second.lastFrame + 1 < frame_ || it->second.owner.expired()) {
            release(it->second.gpu);
            it = filterMeshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::drawSky(const glm::mat4& invViewProj, const Color& zenith,
                            const Color& horizon) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
    glUniform3fv(sky_.zenith, 1, glm::value_ptr(rgb(zenith)));
    glUniform3fv(sky_.horizon, 1, glm::value_ptr(rgb(horizon)));
    glUniform3fv(sky_.ground, 1, glm::value_ptr(rgb(horizon) * 0.8f));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::draw(const World& world, int fbW, int fbH) {
    stats_ = RenderStats{};
    ++frame_;
    if (fbW <= 0 || fbH <= 0) return;
    glViewport(0, 0, fbW, fbH);
    const float aspect = static_cast<float>(fbW) / static_cast<float>(fbH);

    // The view: the active camera, or a person's eye height at the origin looking ahead.
    const Camera* cam = Camera::active(world);
    glm::mat4 view, proj;
    Vec3 eye;
    Color background{0.55f, 0.72f, 0.9f, 1.0f};
    if (cam) {
        view = cam->viewMatrix();
        proj = cam->projectionMatrix(aspect);
        eye = cam->transform().position();
        background = cam->backgroundColor;
    } else {
        eye = Vec3(0.0f, 1.6f, 0.0f);
        view = glm::lookAtLH(eye, eye + kForward, kUp);
        proj = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    }
    const glm::mat4 viewProj = proj * view;
    extractPlanes(viewProj, frustum_);

    const RenderSettings* settings = RenderSettings::active(world);
    const RenderSettings defaults;
    const RenderSettings& rs = settings ? *settings : defaults;

    glClearColor(clamp01(background.r), clamp01(background.g), clamp01(background.b), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Color horizon = rs.fog ? rs.fogColor
                                 : Color{background.r * 0.55f + 0.45f, background.g * 0.55f + 0.45f,
                                         background.b * 0.55f + 0.45f, 1.0f};
    drawSky(glm::inverse(viewProj), background, horizon);

    // Lights: the first active directional light is the sun (a default one when the scene has
    // no lights at all); point and spot lights up to the shader's limit.
    glm::vec3 sunDir = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));
    glm::vec3 sunColor(0.95f, 0.92f, 0.85f);
    bool anyLight = false, haveSun = false;
    int count = 0;
    std::array<glm::vec4, shaders::kMaxLights> lpos{}, lcol{}, ldir{};
    for (Component* c : world.componentsOf(classInfoOf<Light>())) {
        if (!c->isActiveAndEnabled()) continue;
        const auto& l = *static_cast<const Light*>(c);
        anyLight = true;
        const glm::vec3 colour = rgb(l.color) * l.intensity;
        if (l.type == Light::Directional) {
            if (haveSun) continue;
            haveSun = true;
            sunDir = glm::normalize(l.transform().forward());
            sunColor = colour;
        } else if (count < shaders::kMaxLights) {
            const size_t i = static_cast<size_t>(count++);
            lpos[i] = glm::vec4(l.transform().position(), l.range);
            lcol[i] = glm::vec4(colour, 1.0f);
            const float cosHalf = std::cos(glm::radians(l.spotAngle * 0.5f));
            ldir[i] = glm::vec4(glm::normalize(l.transform().forward()),
                                l.type == Light::Spot ? cosHalf : -2.0f);
        }
    }
    if (anyLight && !haveSun) sunColor = glm::vec3(0.0f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The engine's frame is left-handed, so a face wound clockwise seen from outside is the front.
    glFrontFace(GL_CW);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u_.texture, 0);
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u_.cameraPos, 1, glm::value_ptr(eye));
    glUniform3fv(u_.sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(u_.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(u_.ambient, 1, glm::value_ptr(rgb(rs.ambientLight)));
    glUniform3f(u_.fog, rs.fogStartDistance, rs.fogEndDistance, rs.fog ? 1.0f : 0.0f);
    glUniform3fv(u_.fogColor, 1, glm::value_ptr(rgb(rs.fogColor)));
    glUniform1i(u_.lightCount, count);
    glUniform4fv(u_.lightPos, shaders::kMaxLights, glm::value_ptr(lpos[0]));
    glUniform4fv(u_.lightColor, shaders::kMaxLights, glm::value_ptr(lcol[0]));
    glUniform4fv(u_.lightDir, shaders::kMaxLights, glm::value_ptr(ldir[0]));

    gather(world, eye);
    layOut();
    drawBatches();

    forgetStale();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace hs
