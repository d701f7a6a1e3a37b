/*
 * Turns a camera's transform and lens fields into view and projection matrices, and picks the
 * camera in use. A world point goes through the view matrix, the projection and the divide by w
 * before it is scaled to the screen. Nothing is cached, so a changed field or transform counts
 * from the next call.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hs {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

// The near plane is settled first because the far plane is measured against it: near 0 and far 0
// end as 0.001 and 0.002.
void Camera::onValidate() {
    if (fieldOfView < 1.0f) fieldOfView = 1.0f;
    if (fieldOfView > 179.0f) fieldOfView = 179.0f;
    if (nearClipPlane < 0.001f) nearClipPlane = 0.001f;
    if (farClipPlane <= nearClipPlane) farClipPlane = nearClipPlane + 0.001f;
}

glm::mat4 Camera::viewMatrix() const {
    // The inverse of the camera's placement without its scale: the engine's axes are already
    // the view's (x right, y up, z forward).
    const glm::mat3 r = glm::mat3_cast(transform().rotation());
    // A rotation's transpose is its inverse, so p maps to rt * p - rt * position.
    const glm::mat3 rt = glm::transpose(r);
    const Vec3 t = -(rt * transform().position());
    glm::mat4 v(rt);
    v[3] = glm::vec4(t, 1.0f);
    return v;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Repeats onValidate's limits, since the public fields can be written without it.
    const float n = nearClipPlane > 0.001f ? nearClipPlane : 0.001f;
    const float f = farClipPlane > n ? farClipPlane : n + 0.001f;
    // Left-handed: the view looks along +z, so +x stays on the right of the screen.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, n, f);
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
    const auto& s = world().settings();
    const float w = static_cast<float>(s.screenWidth), h = static_cast<float>(s.screenHeight);
    const glm::vec4 view = viewMatrix() * glm::vec4(p, 1.0f);
    const glm::vec4 clip = projectionMatrix(h > 0.0f ? w / h : 1.0f) * view;
    // Here w is the distance in front, so a point level with the camera cannot be divided and gets
    // the screen's centre. Behind the camera w is negative and mirrors x and y, so callers have to
    // check z.
    if (clip.w == 0.0f) return Vec3(w * 0.5f, h * 0.5f, 0.0f);
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    return Vec3((x * 0.5f + 0.5f) * w, (y * 0.5f + 0.5f) * h, view.z);
}

Camera* Camera::active(const World& w) {
    Camera* best = nullptr;
    for (Component* c : w.componentsOf(classInfoOf<Camera>())) {
        if (!c->isActiveAndEnabled()) continue;
        auto* cam = static_cast<Camera*>(c);
        if (!best || cam->depth > best->depth) best = cam;
    }
    return best;
}

}  // namespace hs
