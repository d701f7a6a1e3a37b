#pragma once
// The checkpoint route: checkpoints shown one at a time; reaching the last one wins the
// checkpoint run and shows the first again, ready for the next time.
#include <vector>

#include "platform/core/world.h"

namespace hs {

class WaypController : public Component {
    HS_COMPONENT(WaypController, Component)
  public:
    std::vector<Handle<Object>> waypoints;
    int32_t index = 0;
    static inline Handle<WaypController> instance;

    static void describe(ClassBuilder<WaypController>& c);
    void awake() override { instance = this; }
    void nextWayp();
};

/// On each checkpoint: the player walking in advances the route.
class WaypTrigger : public Component {
    HS_COMPONENT(WaypTrigger, Component)
  public:
    static void describe(ClassBuilder<WaypTrigger>&) {}
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
