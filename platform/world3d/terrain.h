#pragma once
// The ground of an outdoor scene with its trees. Presentation draws the trees up to the tree
// distance from the camera (times the quality level's draw distance factor); 0 draws none.
#include "platform/core/world.h"

namespace hs {

class Terrain : public Component {
    HS_COMPONENT(Terrain, Component)
  public:
    float treeDistance = 150.0f;

    static void describe(ClassBuilder<Terrain>& c) {
        c.field("treeDistance", &Terrain::treeDistance);
    }
    void onValidate() override {
        if (treeDistance < 0.0f) treeDistance = 0.0f;
    }

    /// The scene's terrain (the first active, enabled one), or nullptr.
    static const Terrain* active(const World& w) {
        for (Component* c : w.componentsOf(classInfoOf<Terrain>()))
            if (c->isActiveAndEnabled()) return static_cast<const Terrain*>(c);
        return nullptr;
    }
};

/// Marks an object, with everything under it, as one of the terrain's trees: it is drawn only
/// within the terrain's tree distance of the camera, measured to the object's position.
class TerrainTree : public Component {
    HS_COMPONENT(TerrainTree, Component)
  public:
    static void describe(ClassBuilder<TerrainTree>&) {}
};

}  // namespace hs
