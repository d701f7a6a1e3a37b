/*
 * Draws one frame of the 3D world: shadow map, solid models and outlines, sky, then see-through
 * models. draw runs it all: gather turns mesh renderers into items through add, layOut sorts them
 * into batches_ over instances_, uploadInstances sends the instances, and the shadow and view
 * passes walk the same batches. Items and batches point at meshes in primitives_ and the caches,
 * so those must stay put until the last pass is done. init must succeed before draw, and the GL
 * context must be current throughout, the destructor included.
 */
#include "presentation/scene_renderer.h"

#include <algorithm>
#include <string>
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

// The numbers are places in primitives_, which init fills in the order of kPrimitiveShapes, so the
// two must agree, and the plane's must equal kPlane. Model and Mesh shapes get -1, and gather
// finds their mesh another way.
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
    // glm stores columns first, so m[column][row] is read across to collect the rows. A point is
    // in view when -w <= x <= w, and likewise for y and z, so r3 + r0 dotted with a point gives 0
    // or more on the inner side of the left plane.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    out = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Unit normals make the dot product a distance in world units, which gather compares with a
    // radius.
    for (auto& p : out) p /= glm::length(glm::vec3(p));
}

// The plane as a grid of small squares: light and fog are worked out at corners, and a ground
// of a few hundred metres needs corners closer than its edges.
void planeGrid(MeshData& m) {
    // Makes 25 by 25 corners over -0.5 to 0.5 in x and z: 625 vertices and 1152 triangles. x runs
    // fastest in the loops, and the index lambda counts the same way: at(1, 2) is 2 * 25 + 1 = 51.
    constexpr int kCells = 24;
    m.positions.clear();
    m.normals.clear();
    m.indices.clear();
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            m.positions.emplace_back(static_cast<float>(x) / kCells - 0.5f, 0.0f,
                                     static_cast<float>(z) / kCells - 0.5f);
            m.normals.emplace_back(0.0f, 1.0f, 0.0f);
        }
    auto at = [](int x, int z) { return static_cast<uint32_t>(z * (kCells + 1) + x); };
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Wound as the primitive plane: clockwise seen from above.
            const uint32_t a = at(x, z), b = at(x, z + 1), c = at(x + 1, z + 1), d = at(x + 1, z);
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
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
    for (auto& [k, g] : modelMeshes_) {
        release(g.opaque);
        release(g.transparent);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    for (const SceneProgram& p : scenePrograms_)
        if (p.id) glDeleteProgram(p.id);
}

// The primitives stay, since init uploads them once. Call it between frames: items_ and batches_
// may still point at the freed meshes, but draw rebuilds both before reading them.
void SceneRenderer::dropCaches() {
    for (auto& [k, m] : rendererMeshes_) release(m.gpu);
    for (auto& [k, m] : filterMeshes_) release(m.gpu);
    for (auto& [k, g] : modelMeshes_) {
        release(g.opaque);
        release(g.transparent);
    }
    rendererMeshes_.clear();
    filterMeshes_.clear();
    modelMeshes_.clear();
    // Model parts carry their texture's layer: the layers go with the meshes.
    textures_.clear();
}

// Names of 0 are skipped and the record is cleared, so releasing twice does nothing the second
// time.
void SceneRenderer::release(Gpu& g) {
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = Gpu{};
}

Status SceneRenderer::init() {
    // Two builds of one shader pair, the second with LAMPS defined; draw takes that one when the
    // scene has lamps. Each linked program has its own uniform locations, so they are kept per
    // program. A uniform absent from a build has location -1, which the glUniform calls ignore.
    for (int lamps = 0; lamps < 2; ++lamps) {
        SceneProgram& p = scenePrograms_[static_cast<size_t>(lamps)];
        if (Status s = gl::buildProgram("scene", shaders::kSceneVertex, shaders::kSceneFragment,
                                        p.id, lamps ? "#define LAMPS\n" : "");
            !s)
            return s;
        Uniforms& u = p.u;
    u.viewProj = glGetUniformLocation(p.id, "uViewProj");
    u.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
    u.sunDir = glGetUniformLocation(p.id, "uSunDir");
    u.sunColor = glGetUniformLocation(p.id, "uSunColor");
    u.sunGlow = glGetUniformLocation(p.id, "uSunGlow");
    u.ambientSky = glGetUniformLocation(p.id, "uAmbientSky");
    u.ambientGround = glGetUniformLocation(p.id, "uAmbientGround");
    u.fog = glGetUniformLocation(p.id, "uFog");
    u.fogColor = glGetUniformLocation(p.id, "uFogColor");
    u.unlit = glGetUniformLocation(p.id, "uUnlit");
    u.lightCount = glGetUniformLocation(p.id, "uLightCount");
    u.lightPos = glGetUniformLocation(p.id, "uLightPos");
    u.lightColor = glGetUniformLocation(p.id, "uLightColor");
    u.lightDir = glGetUniformLocation(p.id, "uLightDir");
    u.textures = glGetUniformLocation(p.id, "uTextures");
    u.shadowMap = glGetUniformLocation(p.id, "uShadowMap");
    u.shadowMatrix = glGetUniformLocation(p.id, "uShadowMatrix");
    u.shadowOffset = glGetUniformLocation(p.id, "uShadowOffset");
    u.shadowStrength = glGetUniformLocation(p.id, "uShadowStrength");
    }
    if (Status s = gl::buildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, skyProgram_);
        !s)
        return s;
    if (Status s = gl::buildProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment,
                                    shadowProgram_);
        !s)
        return s;
    shadowViewProj_ = glGetUniformLocation(shadowProgram_, "uLightViewProj");
    sky_.invViewProj = glGetUniformLocation(skyProgram_, "uInvViewProj");
    sky_.zenith = glGetUniformLocation(skyProgram_, "uZenith");
    sky_.horizon = glGetUniformLocation(skyProgram_, "uHorizon");
    sky_.ground = glGetUniformLocation(skyProgram_, "uGround");
    sky_.sunDir = glGetUniformLocation(skyProgram_, "uSunDir");
    sky_.sunColor = glGetUniformLocation(skyProgram_, "uSunColor");
    sky_.sunGlow = glGetUniformLocation(skyProgram_, "uSunGlow");
    sky_.sunCos = glGetUniformLocation(skyProgram_, "uSunCos");
    // No attributes are set up on it, but core-profile OpenGL needs a vertex array bound for a
    // draw.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);
    MeshData m;
    for (int i = 0; i < kPrimitives; ++i) {
        if (static_cast<size_t>(i) == kPlane)
            planeGrid(m);
        else
            buildPrimitiveMesh(kPrimitiveShapes[i], m);
        if (Status s = uploadMeshData(m, primitives_[static_cast<size_t>(i)]); !s) return s;
    }
    // Planes are ground, floors and paths: they take shadows but throw none worth the fill.
    primitives_[kPlane].castsShadow = false;
    return gl::checkErrors("scene renderer setup")
               ? Status::ok()
               : Status::error("OpenGL failed setting up the scene renderer");
}

void SceneRenderer::add(const Gpu* mesh, Pass pass, const glm::mat4& model, const Color& color,
                        const Texture* texture, float depth, float inflate) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
    // scale (2, 1, 1) a normal's x is halved, not doubled. It needs a matrix that can be inverted,
    // which gather checks before it calls here.
    const glm::mat3 nm = glm::inverseTranspose(glm::mat3(model));
    Instance in;
    std::memcpy(in.model, glm::value_ptr(model), sizeof(in.model));
    std::memcpy(in.normal, glm::value_ptr(nm), sizeof(in.normal));
    in.color[0] = clamp01(color.r);
    in.color[1] = clamp01(color.g);
    in.color[2] = clamp01(color.b);
    in.color[3] = clamp01(color.a);
    in.inflate = inflate;
    // Shadow and outline items get layer -1, as gather passes them no texture. The second value is
    // repeats per metre: 4 metres per tile gives 0.25.
    in.texture[0] = static_cast<float>(pass == Opaque || pass == Transparent ? textures_.layerOf(texture) : -1);
    in.texture[1] = texture ? 1.0f / texture->metresPerTile : 0.0f;
    auto& list = pass == Transparent ? transparent_ : items_;
    list.push_back({mesh, pass, static_cast<uint32_t>(list.size()), depth, in});
}

// Stamps each mesh renderer in the tree with the current frame number, at its slot. gather skips a
// renderer whose stamp equals frame_, so old stamps lapse when draw advances the number, and the
// table needs no clearing.
void SceneRenderer::markHidden(const Object& tree) {
    for (const auto& comp : tree.components()) {
        if (!componentCast<MeshRenderer>(comp.get())) continue;
        const size_t slot = comp->slotIndex();
        // The table grows to at least double: from 4096 entries, slot 5000 gives 8192 and slot
        // 10000 gives 10001.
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
        // Squared lengths spare a square root per tree. A reach of 0 or less hides each active
        // tree, whatever its distance.
        if (reach > 0.0f && glm::dot(d, d) <= reach * reach) continue;
        markHidden(c->object());
    }
}

// Decides for each active renderer which mesh it draws, where, and in which pass. The frustum, the
// shadow flag and the aimed shadow map must be this frame's, so draw sets them first; the trees
// are marked before the loop, which reads the marks.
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
        // Read from the right: vertices are scaled by size, moved by center, then taken to the
        // world. A box from -0.5 to 0.5 with size 2 and center 1 along x spans 0 to 2 in the
        // object's space.
        if (!filtered) model = glm::scale(glm::translate(model, r.center), r.size);
        const glm::mat3 basis(model);
        // Written as a negated greater-than so that a NaN determinant is skipped too. add inverts
        // this matrix, so a zero scale on an axis may not get past here.
        if (!(std::fabs(glm::determinant(basis)) > 1e-12f)) continue;  // flattened to nothing
        const Vec3 centre(model[3]);
        // The longest axis bounds the sphere: scales of 2, 1 and 3 with a mesh radius of 0.5 give
        // 1.5.
        const float scale =
            std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
        // The fill is drawn when there are no materials, or when at least one is empty or not an
        // outline; a renderer with outline materials alone shows just its rim. The widest rim is
        // added to the radius, so it is not culled while it still reaches into view.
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
        // Outside means wholly behind one plane: with radius 0.5, a centre 0.4 behind still counts
        // as inside. A big object near a corner may pass without being visible, which costs a draw
        // but loses nothing.
        for (const glm::vec4& p : frustum_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) inside = false;
        const Color col = r.drawColor();
        if (!inside) {
            ++stats_.objectsCulled;
            // Still in the shadow map when its shadow may fall into view.
            if (surface && col.a >= 0.999f && castsIntoView(centre, radius)) {
                const Gpu* caster = asset ? &modelMesh(*asset).opaque : mesh;
                if (caster->vao && caster->castsShadow)
                    add(caster, ShadowOnly, model, col, nullptr, 0.0f, 0.0f);
            }
            continue;
        }
        ++stats_.objectsDrawn;
        const float depth = glm::length(centre - eye);
        if (asset) {
            // The parts' own colours and textures are in the model's vertices.
            const ModelGpu& g = modelMesh(*asset);
            for (const Gpu* part : {&g.opaque, &g.transparent}) {
                if (!part->vao) continue;
                // The model's see-through part blends even under an opaque renderer colour, and a
                // faded renderer sends the opaque part to blending as well.
                const bool seeThrough = part == &g.transparent || col.a < 0.999f;
                if (surface)
                    add(part, seeThrough ? Transparent : Opaque, model, col, r.texture.get(), depth, 0.0f);
                addOutlines(r, part, model, depth);
            }
            continue;
        }
        if (surface)
            add(mesh, col.a < 0.999f ? Transparent : Opaque, model, col, r.texture.get(), depth, 0.0f);
        addOutlines(r, mesh, model, depth);
    }
}

// Tests the bounding sphere against the box the shadow map covers, -1 to 1 on each axis. Each
// row's length turns world units into map units: for a map 100 metres wide it is 0.02 in x, so a
// radius of 5 adds 0.1 and centres up to 1.1 still count.
bool SceneRenderer::castsIntoView(Vec3 centre, float radius) const {
    if (!shadows_) return false;
    const glm::mat4& m = shadowMap_.lightViewProj();
    const glm::vec4 p = m * glm::vec4(centre, 1.0f);
    // The map's projection is orthographic: its scale along x and y is the same everywhere.
    const float rx = radius * glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
    const float ry = radius * glm::length(glm::vec3(m[0][1], m[1][1], m[2][1]));
    const float rz = radius * glm::length(glm::vec3(m[0][2], m[1][2], m[2][2]));
    return std::fabs(p.x) <= 1.0f + rx && std::fabs(p.y) <= 1.0f + ry && p.z >= -1.0f - rz &&
           p.z <= 1.0f + rz;
}

void SceneRenderer::addOutlines(const MeshRenderer& r, const Gpu* mesh, const glm::mat4& model,
                                float depth) {
    for (const auto& m : r.materials) {
        // A mask only keeps the fill off the model itself, which depth testing already does.
        if (!m || !isOutlineMaterial(*m.get()) || m->width <= 0.0f) continue;
        add(mesh, Outline, model, m->color, nullptr, depth, m->width);
    }
}

// Items become runs of equal mesh and pass. Meshes A, B, A in one pass may sort to A, A, B: batch
// A starts at instance 0 with 2 copies, batch B at 2 with 1. Batches carry their start, so sorting
// them later leaves instances_ in place.
void SceneRenderer::layOut() {
    instances_.clear();
    batches_.clear();
    auto push = [&](const Item& it) {
        if (batches_.empty() || batches_.back().mesh != it.mesh || batches_.back().pass != it.pass)
            batches_.push_back({it.mesh, it.pass, instances_.size(), 0, it.depth});
        instances_.push_back(it.data);
        ++batches_.back().count;
        batches_.back().nearest = std::min(batches_.back().nearest, it.depth);
    };
    // Copies of one model sit side by side: one draw each. Ties keep the scene's order
    // (std::stable_sort would allocate every frame).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Passes sort by their enum value, and the search below takes the batches before the first
        // other pass as the solid ones, so Opaque must have the lowest value.
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.mesh != b.mesh) return std::less<const Gpu*>()(a.mesh, b.mesh);
        return a.order < b.order;
    });
    for (const Item& it : items_) push(it);
    // Solid models near to far, so what hides behind them is not shaded first (a software
    // renderer shades every sample it draws); the ground's middle lies far off, so it comes late.
    const auto solid = std::find_if(batches_.begin(), batches_.end(),
                                    [](const Batch& b) { return b.pass != Opaque; });
    std::sort(batches_.begin(), solid,
              [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    // See-through models far to near; neighbours of one model still share a draw.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Pushed in distance order, so a batch ends where the model changes: A, A, B, A makes three
    // draws. Grouping all of A would blend it in the wrong order against B.
    for (const Item& t : transparent_) push(t);
}

// The store at least doubles when it runs out: 101 instances against a capacity of 100 give 200.
// The capacity does not shrink, so a steady scene asks for the same size each frame.
void SceneRenderer::uploadInstances() {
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
}

// Points the mesh's instance attributes at the batch's first instance, because drawing from a base
// instance is beyond OpenGL 3.3. Locations 3 to 6 take the model matrix's columns of 16 bytes and
// 7 to 9 the normal matrix's of 12, so the shaders, these numbers and Instance must change
// together. Each pointer call records the buffer bound at that moment, so instanceVbo_ is bound
// first.
void SceneRenderer::bindInstances(const Batch& b) const {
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
    glVertexAttribPointer(15, 2, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, texture)));
}

void SceneRenderer::drawShadowMap() {
    shadowMap_.begin();
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, glm::value_ptr(shadowMap_.lightViewProj()));
    // Both sides cast (a single plane too), pushed back a little against self-shadowing.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (const Batch& b : batches_) {
        // Outlines and see-through models cast nothing; solid models outside the view come in as
        // ShadowOnly.
        if ((b.pass != Opaque && b.pass != ShadowOnly) || !b.mesh->castsShadow) continue;
        bindInstances(b);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    // Left on, the offset would shift the depths of the view passes as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Draws the batches whose pass lies between the two given, in the order layOut left. The state set
// up front is the Opaque one, so the loop touches it just when the pass changes. The scene program
// must be in use, since uniforms are set on the current program.
void SceneRenderer::drawBatches(Pass from, Pass to) {
    Pass current = Opaque;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUniform1i(u_.unlit, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Batch& b : batches_) {
        if (b.pass == ShadowOnly || b.pass < from || b.pass > to) continue;
        if (b.pass != current) {
            current = b.pass;
            // Outlines show their inside faces: only the rim beyond the model is in front.
            glCullFace(current == Outline ? GL_FRONT : GL_BACK);
            glUniform1i(u_.unlit, current == Outline ? 1 : 0);
            if (current == Transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // See-through surfaces test depth but do not write it, so one does not block
                // another that overlaps it.
                glDepthMask(GL_FALSE);
            }
        }
        bindInstances(b);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving it off would keep the next frame's depth from being
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
}

void SceneRenderer::drawSky(const glm::mat4& invViewProj) {
    const SceneLighting& l = lighting_;
    glEnable(GL_DEPTH_TEST);
    // Depth was cleared to 1, the far plane. GL_LEQUAL lets a sky at that very depth pass where no
    // model drew, which GL_LESS would refuse.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
    glUniform3fv(sky_.zenith, 1, glm::value_ptr(l.zenith));
    glUniform3fv(sky_.horizon, 1, glm::value_ptr(l.horizon));
    glUniform3fv(sky_.ground, 1, glm::value_ptr(l.ground));
    glUniform3fv(sky_.sunDir, 1, glm::value_ptr(l.sunDir));
    // The disc is brighter than anything the sun lights.
    const glm::vec3 disc = glm::min(l.sunColor * 1.3f + glm::vec3(0.25f), glm::vec3(1.0f));
    glUniform3fv(sky_.sunColor, 1, glm::value_ptr(disc));
    glUniform3fv(sky_.sunGlow, 1, glm::value_ptr(l.sunGlow));
    glUniform1f(sky_.sunCos, l.sunDiscCos);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::setSceneUniforms(const RenderSettings& rs, const glm::mat4& viewProj, Vec3 eye) {
    const SceneLighting& l = lighting_;
    glUseProgram(program_);
    glUniform1i(u_.textures, 0);
    glUniform1i(u_.shadowMap, 1);
    // Unit 1 is filled first and unit 0 left active, so that the texture binds that follow act on
    // unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows_ ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    textures_.bind();
    const glm::mat4 shadowMatrix = shadowMap_.textureMatrix();
    glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(u_.shadowOffset, shadowMap_.texelSize() * 1.5f);
    glUniform1f(u_.shadowStrength, shadows_ ? l.shadowStrength : 0.0f);
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u_.cameraPos, 1, glm::value_ptr(eye));
    glUniform3fv(u_.sunDir, 1, glm::value_ptr(l.sunDir));
    glUniform3fv(u_.sunColor, 1, glm::value_ptr(l.sunColor));
    glUniform3fv(u_.sunGlow, 1, glm::value_ptr(l.sunGlow));
    glUniform3fv(u_.ambientSky, 1, glm::value_ptr(l.ambientSky));
    glUniform3fv(u_.ambientGround, 1, glm::value_ptr(l.ambientGround));
    glUniform3f(u_.fog, rs.fogStartDistance, rs.fogEndDistance, rs.fog ? 1.0f : 0.0f);
    glUniform3fv(u_.fogColor, 1, glm::value_ptr(l.horizon));
    glUniform1i(u_.lightCount, l.lampCount);
    glUniform4fv(u_.lightPos, shaders::kMaxLights, glm::value_ptr(l.lampPos[0]));
    glUniform4fv(u_.lightColor, shaders::kMaxLights, glm::value_ptr(l.lampColor[0]));
    glUniform4fv(u_.lightDir, shaders::kMaxLights, glm::value_ptr(l.lampDir[0]));
}

// The order is fixed by what each step reads: the planes and the light come before gather, the
// aimed shadow map before castsIntoView, and the upload before the first draw call. frame_
// advances first, so last frame's hidden marks no longer match.
void SceneRenderer::draw(const World& world, int fbW, int fbH) {
    stats_ = RenderStats{};
    ++frame_;
    // A minimised window can have no area; stopping here also keeps the aspect from dividing by 0.
    if (fbW <= 0 || fbH <= 0) return;
    const float aspect = static_cast<float>(fbW) / static_cast<float>(fbH);

    // The view: the active camera, or a person's eye height at the origin looking ahead.
    const Camera* cam = Camera::active(world);
    glm::mat4 view, proj;
    Vec3 eye, forward = kForward;
    Color background{0.55f, 0.72f, 0.9f, 1.0f};
    if (cam) {
        view = cam->viewMatrix();
        proj = cam->projectionMatrix(aspect);
        eye = cam->transform().position();
        forward = cam->transform().forward();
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
    gatherLighting(world, rs, background, lighting_);
    const SceneProgram& scene = scenePrograms_[lighting_.lampCount > 0 ? 1 : 0];
    program_ = scene.id;
    u_ = scene.u;
    // The framebuffer drawn into (the window's or the multisampled one), bound again after the
    // shadow map's (making the map binds its own).
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The && leaves prepare uncalled when the sun casts nothing, and a failed prepare draws the
    // frame without shadows.
    shadows_ = lighting_.sunCastsShadows && shadowMap_.prepare(QualitySettings::shadowMapSize());
    if (shadows_) {
        shadowMap_.aim(eye, forward, lighting_.sunDir, rs.shadowDistance);
        stats_.shadowMapSize = shadowMap_.size();
    }

    gather(world, eye);
    layOut();
    uploadInstances();
    // The engine's frame is left-handed, so a face wound clockwise seen from outside is the front.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    if (shadows_) drawShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, fbW, fbH);
    glClearColor(lighting_.zenith.x, lighting_.zenith.y, lighting_.zenith.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    setSceneUniforms(rs, viewProj, eye);
    // The sky fills what the opaque models left, before see-through ones blend over it.
    drawBatches(Opaque, Outline);
    drawSky(glm::inverse(viewProj));
    // drawSky left its own program in use, and drawBatches sets uniforms and draws with the
    // current one.
    glUseProgram(program_);
    drawBatches(Transparent, Transparent);

    // Comes after the passes, because the batches point at cached meshes until the final draw.
    forgetStale();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace hs
