#pragma once
// What an object looks like: a primitive (or a mesh given as data, or a model file) in a colour,
// optionally textured, with optional materials by resource path. Presentation draws every
// active, enabled one.
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/assets.h"

namespace hs {

class MeshRenderer : public Component {
    HS_COMPONENT(MeshRenderer, Component)
  public:
    std::string shape = "box";  // box, sphere, cylinder, capsule, plane, ramp, mesh or model
    Vec3 size{1.0f};            // of the model, before the object's scale
    Vec3 center{0.0f};          // offset of the model in the object's space
    Color color;                // drawn colour; components above 1 are clamped when drawn
    AssetRef<Model> model;      // drawn when the shape is "model", each part in its colour times ours
    // Tiled over a primitive by its size in the world; a model's parts carry their own.
    AssetRef<Texture> texture;
    std::vector<AssetRef<Material>> materials;
    // A mesh given as data (shape "mesh"): positions, optional normals (one per position; flat
    // shading without them) and triangles as index triples wound like the primitives.
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<int32_t> triangles;

    static void describe(ClassBuilder<MeshRenderer>& c);
    void onValidate() override;

    PrimitiveShape shapeKind() const { return primitiveShapeFromName(shape); }
    /// The colour the model is drawn in: the renderer's colour times its first plain material's.
    Color drawColor() const;
    /// Replaces the mesh data (and makes the shape "mesh"); bumps meshVersion.
    void setMesh(std::vector<Vec3> positions, std::vector<int32_t> triangleIndices,
                 std::vector<Vec3> vertexNormals = {});
    /// Changes whenever the mesh data is replaced through setMesh, so a drawing cache can tell.
    uint32_t meshVersion() const { return meshVersion_; }

  private:
    uint32_t meshVersion_ = 0;
};

/// Whether a material draws the outline of its renderer's model rather than its surface.
bool isOutlineMaterial(const Material& m);

}  // namespace hs
