#pragma once
// Applies the saved graphics quality level in a game scene, and how far every camera of the scene
// draws at that level: 100, 150, 200, then 400 from level 3 up; a level below 0 leaves them.
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"

namespace hs {

class ChekFarCameras : public Component {
    HS_COMPONENT(ChekFarCameras, Component)
  public:
    static constexpr int kDefault = 1;
    std::vector<Handle<Camera>> allCam;          // every camera of the scene at start, hidden ones too
    std::vector<Handle<FollowCamera>> followCam;  // every follow-camera rig, the same
    int32_t qualityIndex = 0;
    static inline Handle<ChekFarCameras> instance;

    static void describe(ClassBuilder<ChekFarCameras>& c);
    void awake() override { instance = this; }
    void start() override;
    void chekQuality();

    /// The far distance of a level, or a negative number for "leave it".
    static float farDistance(int level);
};

}  // namespace hs
