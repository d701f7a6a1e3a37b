#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace hs {

void Transform::changed() {
    ++version_;
    if (movedSlot_ == kNotMoved) owner_.world().noteMoved(owner_);
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    if (const Object* p = owner_.parent()) return p->transform().localToWorld() * m;
    return m;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    if (const Object* p = owner_.parent()) return p->transform().transformPoint(localPosition_);
    return localPosition_;
}

Quat Transform::rotation() const {
    if (const Object* p = owner_.parent()) return p->transform().rotation() * localRotation_;
    return localRotation_;
}

Vec3 Transform::lossyScale() const {
    if (const Object* p = owner_.parent()) return p->transform().lossyScale() * localScale_;
    return localScale_;
}

void Transform::setPosition(Vec3 p) {
    if (const Object* par = owner_.parent()) setLocalPosition(par->transform().inverseTransformPoint(p));
    else setLocalPosition(p);
}

void Transform::setRotation(Quat q) {
    if (const Object* par = owner_.parent())
        setLocalRotation(glm::inverse(par->transform().rotation()) * q);
    else setLocalRotation(q);
}

Vec3 Transform::transformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }

void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::Self) setPosition(position() + rotation() * delta);
    else setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat r = quatFromEuler(eulerDegrees);
    if (space == Space::Self) setLocalRotation(localRotation_ * r);
    else setRotation(r * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH looks along +Z, our forward.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace hs
