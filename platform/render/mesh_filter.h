#pragma once
// The mesh an object's renderer draws when it is given as data rather than as a primitive model.
#include <memory>

#include "platform/core/world.h"
#include "platform/render/mesh_data.h"

namespace hs {

class MeshRenderer;

class MeshFilter : public Component {
    HS_COMPONENT(MeshFilter, Component)
  public:
    /// Shared between the filters that use it; built while a level loads.
    std::shared_ptr<Mesh> sharedMesh;
};

/// The mesh of a renderer's model in its object's space (size and centre applied), with its
/// normals; nullptr for a shape that is neither a primitive nor usable mesh data.
std::shared_ptr<Mesh> meshOfRenderer(const MeshRenderer& r);

/// The mesh an object is drawn with: its filter's shared mesh, else its renderer's model;
/// nullptr when it has neither.
std::shared_ptr<Mesh> drawnMeshOf(const Object& o);

}  // namespace hs
