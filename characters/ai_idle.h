#pragma once
// A watcher: its monster hides while the player is within 30 units of it and shows again beyond.
#include "platform/core/world.h"

namespace hs {

class ai_idle : public Component {
    HS_COMPONENT(ai_idle, Component)
  public:
    static constexpr float kHideWithin = 30.0f;

    float dist = 0.0f;
    Handle<Object> player1;
    Handle<Object> monster;

    static void describe(ClassBuilder<ai_idle>& c);
    void start() override;
    void update() override;
};

}  // namespace hs
