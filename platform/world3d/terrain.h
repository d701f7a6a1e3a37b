#pragma once
// The ground of an outdoor scene with its trees. Presentation draws the trees up to the tree
// distance from the camera; 0 draws none.
#include "platform/core/world.h"

namespace hs {

class Terrain : public Component {
    HS_COMPONENT(Terrain, Component)
  public:
    float treeDistance = 150.0f;

    static void describe(ClassBuilder<Terrain>& c) {
        c.field("treeDistance", &Terrain::treeDistance);
    }
};

}  // namespace hs
