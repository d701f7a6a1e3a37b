#pragma once
// The rose side quest: with more than six roses in the bag the place to hand them over appears
// with its waypoint; walking into it takes every rose and records the rose ending for this game.
#include "platform/core/world.h"

namespace hs {

class roseCheker : public Component {
    HS_COMPONENT(roseCheker, Component)
  public:
    static constexpr int kRoses = 13;
    static constexpr int kEnough = 6;  // more than this many

    Handle<Object> roseTrigger;
    Handle<Object> roseWaypoint;

    static void describe(ClassBuilder<roseCheker>& c);
    void update() override;
};

class roseMinus : public Component {
    HS_COMPONENT(roseMinus, Component)
  public:
    static void describe(ClassBuilder<roseMinus>&) {}
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
