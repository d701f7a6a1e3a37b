#pragma once
// A camera: the view the scene is drawn from (along its object's forward axis, +X to the right
// of the screen), its lens, and the projection of world points to the screen.
#include <glm/mat4x4.hpp>

#include "platform/core/world.h"

namespace hs {

class Camera : public Component {
    HS_COMPONENT(Camera, Component)
  public:
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;  // nothing beyond this distance is drawn
    Color backgroundColor{0.55f, 0.72f, 0.9f, 1.0f};
    int32_t depth = 0;  // of several active cameras, the one with the highest depth draws

    static void describe(ClassBuilder<Camera>& c);
    void onValidate() override;

    /// World to view space: x right, y up, z the distance in front of the camera.
    glm::mat4 viewMatrix() const;
    /// View space to clip space for a width / height aspect ratio (OpenGL's depth range).
    glm::mat4 projectionMatrix(float aspect) const;
    /// A world point on the world's screen: x and y in pixels from the bottom-left corner, z its
    /// distance in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;

    /// The camera the scene is seen through: the active, enabled camera of the highest depth
    /// (the first in scene order among equals), or nullptr.
    static Camera* active(const World& w);
};

}  // namespace hs
