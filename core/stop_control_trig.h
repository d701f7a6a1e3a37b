#pragma once
// A volume that stops the player's current walking when the player walks in.
#include "platform/core/world.h"
#include "player/first_person_controller.h"

namespace hs {

class stopControlTrig : public Component {
    HS_COMPONENT(stopControlTrig, Component)
  public:
    Handle<FirstPersonController> controller;

    static void describe(ClassBuilder<stopControlTrig>& c);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
