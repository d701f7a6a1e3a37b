#pragma once
// The highlight of an interactive object: a child object "Outline" that draws a copy of the
// object's mesh with the two outline materials, mask first, then fill. The fill is pushed out
// along smoothed normals kept in texture-coordinate channel 3 of the copy, so hard-edged models
// get an unbroken rim. Highlighting is only showing or hiding that child.
#include <vector>

#include "platform/core/world.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace hs {

class Outline : public Component {
    HS_COMPONENT(Outline, Component)
  public:
    static constexpr const char* kChildName = "Outline";
    static constexpr const char* kMeshName = "Outline (Procedural)";
    static constexpr const char* kMaskMaterial = "Materials/OutlineMask";
    static constexpr const char* kFillMaterial = "Materials/OutlineFill";
    static constexpr int kSmoothNormalChannel = 3;

    // Kept with the level.
    Handle<Object> outlineObject;
    Handle<MeshFilter> outlineFilter;
    Handle<MeshRenderer> outlineRenderer;

    static void describe(ClassBuilder<Outline>& c);

    /// A level that does not carry its outline child gets one here, hidden, so every highlight
    /// of a play finds it ready; one whose child lost its mesh (a copy) gets the mesh again.
    void awake() override;

    bool Created() const { return static_cast<bool>(outlineObject); }
    bool Visible() const { return outlineObject && outlineObject->activeSelf(); }
    void Visible(bool on) {
        if (outlineObject) outlineObject->setActive(on);
    }

    /// Builds the child, its filter with the outline mesh and its renderer with the two
    /// materials; the child is left active. It does not test Created: the caller does.
    void Create();
    /// A new outline mesh from the object's current mesh, in the filter; nothing else changes.
    void Recalculate();
    /// One normal per vertex: vertices that share a position exactly get the normalised sum of
    /// their normals (zero where they cancel out); a vertex alone at its position keeps its own.
    static std::vector<Vec3> CalculateNormals(const Mesh& mesh);

  private:
    std::shared_ptr<Mesh> buildOutlineMesh() const;
    void mirrorModel(MeshRenderer& r) const;
};

}  // namespace hs
