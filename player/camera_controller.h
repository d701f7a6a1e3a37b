#pragma once
// The drag-to-look pair on its own: the finger that pressed the panel turns `player` about the
// vertical axis and tilts this object, within ±maxYAngle; other fingers do nothing.
#include "platform/core/world.h"
#include "player/camera_controller_panel.h"

namespace hs {

class CameraController : public Component {
    HS_COMPONENT(CameraController, Component)
  public:
    float sensitivity = 2.0f;
    Handle<Object> player;
    float sensitivityPanelRotate = 1.0f;
    float maxYAngle = 80.0f;
    Handle<CameraControllerPanel> cameraControllerPanel;
    float rotationX = 0.0f;

    static void describe(ClassBuilder<CameraController>& c);
    void update() override;
};

}  // namespace hs
