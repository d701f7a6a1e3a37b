#pragma once
// A zone around an enclosed area: while the player is inside, one set of objects is hidden and
// another shown, and the terrain may stop drawing trees. A death scene puts the zone back into its
// outside state first.
#include <vector>

#include "platform/core/world.h"
#include "platform/world3d/terrain.h"

namespace hs {

class ObjectOptimize : public Component {
    HS_COMPONENT(ObjectOptimize, Component)
  public:
    static constexpr float kTreesOutside = 150.0f;

    std::vector<Handle<Object>> objFalse;
    std::vector<Handle<Object>> objTrue;
    bool bterr = false;
    Handle<Terrain> _terrain;

    static void describe(ClassBuilder<ObjectOptimize>& c);
    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// Puts the zone into its outside state.
    void trigDeath();

  private:
    void inside();
};

}  // namespace hs
