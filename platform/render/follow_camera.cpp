/*
 * Moves active rigs after the per-frame updates: first towards the offset from the target, then
 * round to face the aim, and last the camera takes the result. The order matters because the aim
 * is measured from the new position. placed_ lasts between steps and decides whether damping
 * applies.
 */
#include "platform/render/follow_camera.h"

#include <cmath>

namespace hs {

void FollowCamera::describe(ClassBuilder<FollowCamera>& c) {
    c.field("follow", &FollowCamera::follow)
        .field("lookAt", &FollowCamera::lookAt)
        .field("offset", &FollowCamera::offset)
        .field("damping", &FollowCamera::damping)
        .field("camera", &FollowCamera::camera)
        .field("farClipPlane", &FollowCamera::farClipPlane);
}

void FollowCamera::onValidate() {
    if (damping < 0.0f) damping = 0.0f;
    if (farClipPlane < 0.01f) farClipPlane = 0.01f;
}

Camera* FollowCamera::drivenCamera() const {
    if (Camera* c = camera.get()) return c;
    return object().getComponent<Camera>();
}

void FollowCamera::step(float dt) {
    Transform& rig = transform();
    if (const Object* target = follow.get()) {
        const Vec3 goal = target->transform().transformPoint(offset);
        float t = 1.0f;
        // For a still goal the exponential gives the same approach at any frame rate: damping 0.5
        // closes 63% of the gap in 0.5 s, in one step or ten.
        if (placed_ && damping > 0.0f) t = 1.0f - std::exp(-dt / damping);
        rig.setPosition(rig.position() + (goal - rig.position()) * t);
    }
    // Set even without a target, so one assigned later is approached with damping.
    placed_ = true;
    if (const Object* aim = lookAt.get()) {
        const Vec3 to = aim->transform().position() - rig.position();
        if (glm::dot(to, to) > 1e-10f) rig.lookAt(aim->transform().position());
    }
    Camera* cam = drivenCamera();
    if (!cam) return;
    if (&cam->object() != &object()) {
        cam->transform().setPosition(rig.position());
        cam->transform().setRotation(rig.rotation());
    }
    cam->farClipPlane = farClipPlane;
    // The far distance just written may lie below the camera's near plane; with near 0.3, a far of
    // 0.1 becomes 0.301.
    cam->onValidate();
}

void FollowCameraSystem::afterUpdate(World& w, float dt) {
    for (Component* c : w.componentsOf(classInfoOf<FollowCamera>()))
        if (c->isActiveAndEnabled()) static_cast<FollowCamera*>(c)->step(dt);
}

}  // namespace hs
