/*
 * Turns the drag of the finger holding the panel into a yaw of `player` and a pitch of this
 * object. Each update finds that finger among the current touches by its id; the yaw is added to
 * the player's rotation, while the pitch adds up in rotationX and is written whole.
 */
#include "player/camera_controller.h"

namespace hs {

void CameraController::describe(ClassBuilder<CameraController>& c) {
    using C = CameraController;
    c.field("sensitivity", &C::sensitivity)
        .field("player", &C::player)
        .field("sensitivityPanelRotate", &C::sensitivityPanelRotate)
        .field("maxYAngle", &C::maxYAngle)
        .field("cameraControllerPanel", &C::cameraControllerPanel)
        .field("rotationX", &C::rotationX);
}

void CameraController::update() {
    Vec2 delta(0.0f);
    const CameraControllerPanel* panel = cameraControllerPanel.get();
    if (panel && panel->pressed) {
        const Input& in = world().input();
        for (int i = 0; i < in.touchCount(); ++i) {
            const Touch& t = in.touch(i);
            if (t.fingerId != panel->fingerId) continue;
            if (t.phase == TouchPhase::Moved)
                delta = t.deltaPosition * sensitivityPanelRotate;
            else if (t.phase == TouchPhase::Ended)
                delta = Vec2(0.0f);
        }
    }
    if (player) player->transform().rotate(Vec3(0.0f, delta.x * sensitivity, 0.0f));
    rotationX -= delta.y * sensitivity;
    // The stored angle itself is clamped, so a drag past the limit leaves no excess to undo: 75
    // with delta.y -5 and sensitivity 2 gives 85, kept as 80.
    rotationX =
        rotationX < -maxYAngle ? -maxYAngle : (rotationX > maxYAngle ? maxYAngle : rotationX);
    transform().setLocalRotation(quatFromEuler(Vec3(rotationX, 0.0f, 0.0f)));
}

}  // namespace hs
