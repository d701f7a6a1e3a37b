#pragma once
// A volume that loads the scene of a build index when the player walks in.
#include "platform/core/world.h"

namespace hs {

class LoadLevelTrig : public Component {
    HS_COMPONENT(LoadLevelTrig, Component)
  public:
    int32_t sceneIndex = 0;

    static void describe(ClassBuilder<LoadLevelTrig>& c);
    void onTriggerEnter(Collider& other) override;
    /// Replaces the scene with the one at sceneIndex (at the end of the frame), as entering does.
    void loadScene();
};

}  // namespace hs
