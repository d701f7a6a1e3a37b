#pragma once
// A volume that starts the game controller when the player walks in, if its flag says so. A
// controller that also starts by itself then runs two copies of its routines.
#include "core/game_controller.h"

namespace hs {

class gamestartscript : public Component {
    HS_COMPONENT(gamestartscript, Component)
  public:
    Handle<GameController> gamecontrol;
    bool gcont = false;

    static void describe(ClassBuilder<gamestartscript>& c);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
