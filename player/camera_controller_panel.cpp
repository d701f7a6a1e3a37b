/*
 * Accepts a press only when the UI hit test returns this very object, then stores the pointer id
 * that CameraController compares with each touch's fingerId.
 */
#include "player/camera_controller_panel.h"

#include "platform/ui/ui_system.h"

namespace hs {

void CameraControllerPanel::describe(ClassBuilder<CameraControllerPanel>& c) {
    c.field("pressed", &CameraControllerPanel::pressed)
        .field("fingerId", &CameraControllerPanel::fingerId);
}

void CameraControllerPanel::onPointerDown(const PointerEvent& e) {
    UiSystem* ui = world().system<UiSystem>();
    if (!ui || ui->hitTest(world(), e.position) != &object()) return;
    pressed = true;
    fingerId = e.pointerId;
}

}  // namespace hs
