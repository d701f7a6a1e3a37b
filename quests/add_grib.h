#pragma once
// A thing gathered by standing next to it: while the player stays in its volume a timer bar runs
// down, a tick every 0.3 seconds; at empty the thing is gone and its items are in the bag.
// Leaving resets the bar. `onGathered` tells the level (a counter's addGrib, for one).
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/binding.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class addGrib : public Component {
    HS_COMPONENT(addGrib, Component)
  public:
    static constexpr float kTickSeconds = 0.3f;

    int32_t id = 0;
    int32_t addCount = 0;
    float speed = 0.05f;
    Handle<Object> osnova;
    Handle<Object> uiTimer;
    Handle<Image> img_timer;
    bool isTrig = false;
    Handle<Animator> anim;
    std::vector<Binding> onGathered;

    static void describe(ClassBuilder<addGrib>& c);
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    Routine gather();

  private:
    RoutineId run_;
    bool gathered_ = false;
};

}  // namespace hs
