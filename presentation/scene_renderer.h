#pragma once
// Draws the 3D scene: every active mesh renderer's model (a primitive, its mesh data, a model
// asset's parts, or its object's mesh filter) in its colour and texture, lit by the sun, ambient
// light and up to eight lamps, fogged by distance, through the active camera (or a default
// view). Objects that share a model are drawn together as instances, whatever their textures
// (layers of one array texture), so draw calls grow with the number of distinct models, not of
// objects; a model's parts are one mesh. Textures tile by world size: primitives by their
// scaled size along each face, models by their parts' uvs in metres.
// The sun casts shadows through a shadow map sized by the quality level (none at the lowest);
// objects out of view but near enough to throw a shadow into it are drawn into the map only.
// Outline materials draw the model grown along its smoothed normals, behind it.
// Terrain trees beyond the terrain's tree distance (at the quality level) are left out.
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/status.h"
#include "platform/core/world.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/scene_lighting.h"
#include "presentation/scene_vertices.h"
#include "presentation/shadow_map.h"
#include "presentation/texture_layers.h"

namespace hs {

struct RenderStats {
    int drawCalls = 0;        // all of them, the shadow map's too
    int shadowDrawCalls = 0;  // of those, drawing the shadow map
    int objectsDrawn = 0;
    int objectsCulled = 0;
    int shadowMapSize = 0;    // 0: no shadows this frame
};

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and uploads the primitive models (the context must be current).
    Status init();
    /// Clears the framebuffer to the sky and draws the scene into it.
    void draw(const World& world, int fbWidth, int fbHeight);
    const RenderStats& stats() const { return stats_; }
    /// Lets go of every uploaded mesh and texture but the primitives; the next draw uploads
    /// again what it needs.
    void dropCaches();

  private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        float radius = 0.0f;    // around the model's origin
        bool castsShadow = true;
    };
    // Per instance, as the shader reads it: model matrix, normal matrix (three columns), colour,
    // the outline's width (0 for a surface), and the texture's layer (-1 for none) and tiles a
    // metre for faces whose vertices carry no texture of their own.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float inflate;
        float texture[2];
    };
    // A model asset's parts as one mesh, and those drawn see-through as another.
    struct ModelGpu {
        Gpu opaque, transparent;
    };
    // ShadowOnly: out of view, but casting a shadow into it.
    enum Pass { Opaque = 0, Outline = 1, ShadowOnly = 2, Transparent = 3 };
    struct Batch {
        const Gpu* mesh = nullptr;
        Pass pass = Opaque;
        size_t first = 0;  // into instances_
        size_t count = 0;
        float nearest = 0.0f;  // of its instances' middles, from the camera
    };
    struct Item {  // one model of one object
        const Gpu* mesh;
        Pass pass;
        uint32_t order;  // in the scene, so equal models keep one drawing order
        float depth;
        Instance data;
    };
    struct CachedMesh {
        std::weak_ptr<Mesh> owner;  // filter meshes: tells a new mesh at a reused address apart
        uint32_t generation = 0;    // renderer data: the renderer's handle generation
        uint32_t version = 0;
        size_t vertexCount = 0, indexCount = 0;
        const void* vertexData = nullptr;
        uint64_t lastFrame = 0;
        Gpu gpu;
    };
    Status upload(const std::vector<SceneVertex>& vertices, const std::vector<uint32_t>& indices,
                  Gpu& out);
    Status uploadMeshData(const MeshData& m, Gpu& out);
    static void release(Gpu& g);
    const Gpu* rendererMesh(const MeshRenderer& r);
    const Gpu* filterMesh(const std::shared_ptr<Mesh>& mesh);
    const ModelGpu& modelMesh(const Model& model);
    void gather(const World& world, Vec3 eye);
    bool castsIntoView(Vec3 centre, float radius) const;
    void markDistantTrees(const World& world, Vec3 eye);
    void markHidden(const Object& tree);
    void add(const Gpu* mesh, Pass pass, const glm::mat4& model, const Color& color,
             const Texture* texture, float depth, float inflate);
    void addOutlines(const MeshRenderer& r, const Gpu* mesh, const glm::mat4& model, float depth);
    void layOut();
    void uploadInstances();
    void bindInstances(const Batch& b) const;
    void drawShadowMap();
    void drawBatches(Pass from, Pass to);
    void drawSky(const glm::mat4& invViewProj);
    void setSceneUniforms(const RenderSettings& rs, const glm::mat4& viewProj, Vec3 eye);
    void forgetStale();

    GLuint program_ = 0, shadowProgram_ = 0, skyProgram_ = 0, skyVao_ = 0, instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    static constexpr int kPrimitives = 6;  // box, sphere, cylinder, capsule, plane, ramp
    static constexpr size_t kPlane = 4;
    std::array<Gpu, kPrimitives> primitives_{};
    std::unordered_map<uint32_t, CachedMesh> rendererMeshes_;   // by renderer handle slot
    std::unordered_map<const Mesh*, CachedMesh> filterMeshes_;  // by shared mesh
    // Model assets live as long as the process, so their meshes stay uploaded.
    std::unordered_map<const Model*, ModelGpu> modelMeshes_;
    TextureLayers textures_;
    std::vector<Item> items_;  // opaque and outline, sorted into batches
    std::vector<Item> transparent_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<uint64_t> hiddenFrame_;  // by renderer handle slot: the frame it is left out of
    std::array<glm::vec4, 6> frustum_{};
    SceneLighting lighting_;
    ShadowMap shadowMap_;
    bool shadows_ = false;  // this frame
    uint64_t frame_ = 0;
    RenderStats stats_;

    struct Uniforms {
        GLint viewProj, cameraPos, sunDir, sunColor, sunGlow, ambientSky, ambientGround, fog,
            fogColor, unlit, lightCount, lightPos, lightColor, lightDir, textures, shadowMap, shadowMatrix, shadowOffset, shadowStrength;
    } u_{};
    // Without lamps and with them; the one in use this frame is in program_ and u_.
    struct SceneProgram {
        GLuint id = 0;
        Uniforms u{};
    };
    std::array<SceneProgram, 2> scenePrograms_{};
    GLint shadowViewProj_ = -1;
    struct SkyUniforms {
        GLint invViewProj, zenith, horizon, ground, sunDir, sunColor, sunGlow, sunCos;
    } sky_{};
};

}  // namespace hs
