#pragma once
// A follow-camera rig: it keeps itself at an offset from the object it follows, turns to face
// the object it looks at, and drives a real camera to its place with its own lens far distance.
// Rigs move after every component's per-frame step, headless runs included.
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace hs {

class FollowCamera : public Component {
    HS_COMPONENT(FollowCamera, Component)
  public:
    Handle<Object> follow;  // the rig keeps `offset` from it, in its frame
    Handle<Object> lookAt;  // the rig faces it; without one its rotation stays
    Vec3 offset{0.0f, 2.0f, -4.0f};
    float damping = 0.0f;          // seconds to close most of the way to the offset; 0 snaps
    Handle<Camera> camera;         // the camera driven; empty: a camera on the rig's object
    float farClipPlane = 1000.0f;  // the lens: written to the driven camera every frame

    static void describe(ClassBuilder<FollowCamera>& c);
    void onValidate() override;
    void onEnable() override { placed_ = false; }

    /// Moves the rig and its camera for a frame of `dt` seconds (the system calls it).
    void step(float dt);
    /// The camera the rig drives now, or nullptr.
    Camera* drivenCamera() const;

  private:
    bool placed_ = false;  // the first step after enabling snaps instead of sweeping in
};

/// Steps every active, enabled rig after the frame's per-frame calls.
class FollowCameraSystem : public System {
  public:
    void afterUpdate(World& w, float dt) override;
};

}  // namespace hs
