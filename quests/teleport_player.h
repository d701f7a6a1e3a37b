#pragma once
// Puts the player at a point of the scene when it starts (the run's starting place).
#include "platform/core/world.h"

namespace hs {

class teleportPlayer : public Component {
    HS_COMPONENT(teleportPlayer, Component)
  public:
    Handle<Object> player;
    Handle<Object> pointTransform;

    static void describe(ClassBuilder<teleportPlayer>& c);
    void start() override;
};

}  // namespace hs
