#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace hs {

void Transform::changed() {
    ++version_;
    invalidate();
    if (movedSlot_ == kNotMoved) owner_.world().noteMoved(owner_);
}

void Transform::invalidate() {
    if (stale_ == kAll) return;
    stale_ = kAll;
    for (Object* c : owner_.children()) c->transform().invalidate();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    changed();
}
void Transform::setLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

// Each world value is worked out by the same formula from the parent's as when it was recomputed
// on every read, so the kept value is the same to the bit.
const glm::mat4& Transform::worldMatrix() const {
    if (stale_ & kMatrix) {
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
        if (const Object* p = owner_.parent()) worldMatrix_ = p->transform().worldMatrix() * m;
        else worldMatrix_ = m;
        stale_ &= static_cast<uint8_t>(~kMatrix);
    }
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(worldMatrix()); }

Vec3 Transform::position() const {
    const Object* p = owner_.parent();
    if (!p) {
        stale_ &= static_cast<uint8_t>(~kPosition);  // what is below may keep values made from it
        return localPosition_;
    }
    if (stale_ & kPosition) {
        worldPosition_ = Vec3(p->transform().worldMatrix() * Vec4(localPosition_, 1.0f));
        stale_ &= static_cast<uint8_t>(~kPosition);
    }
    return worldPosition_;
}

Quat Transform::rotation() const {
    const Object* p = owner_.parent();
    if (!p) {
        stale_ &= static_cast<uint8_t>(~kRotation);  // what is below may keep values made from it
        return localRotation_;
    }
    if (stale_ & kRotation) {
        worldRotation_ = p->transform().rotation() * localRotation_;
        stale_ &= static_cast<uint8_t>(~kRotation);
    }
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    const Object* p = owner_.parent();
    if (!p) {
        stale_ &= static_cast<uint8_t>(~kScale);  // what is below may keep values made from it
        return localScale_;
    }
    if (stale_ & kScale) {
        worldScale_ = p->transform().lossyScale() * localScale_;
        stale_ &= static_cast<uint8_t>(~kScale);
    }
    return worldScale_;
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

Vec3 Transform::transformPoint(Vec3 p) const { return Vec3(worldMatrix() * Vec4(p, 1.0f)); }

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
