#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace hs {

void Transform::changed() {
    ++version_;
    invalidate();
    // Only physics reads the list, and it passes over what has no collider on it or below it.
    if (movedSlot_ == kNotMoved && owner_.collidersBelow() != 0) owner_.world().noteMoved(owner_);
}

void Transform::invalidate() {
    if (stale_ == kAll) return;
    stale_ = kAll;
    for (Object* c : owner_.children()) c->transform().invalidate();
}

void Transform::deferPose(DeferredPose& source) {
    deferred_ = &source;
    changed();
}

void Transform::resolveDeferred() const {
    DeferredPose* d = deferred_;
    deferred_ = nullptr;
    d->resolvePose();
}

// A change of one value keeps the other deferred one as it would have been worked out; a change
// of both replaces them.
void Transform::setLocalPosition(Vec3 p) {
    resolve();
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(Quat q) {
    resolve();
    localRotation_ = glm::normalize(q);
    changed();
}
void Transform::setLocalPositionAndRotation(Vec3 p, Quat q) {
    deferred_ = nullptr;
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
        resolve();
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
        if (const Object* p = owner_.parent()) worldMatrix_ = p->transform().worldMatrix() * m;
        else worldMatrix_ = m;
        stale_ &= static_cast<uint8_t>(~kMatrix);
    }
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocal() const {
    if (stale_ & kInverse) {
        worldInverse_ = glm::inverse(worldMatrix());
        stale_ &= static_cast<uint8_t>(~kInverse);
    }
    return worldInverse_;
}

namespace {
// A world value kept in `slot` while its bit in `stale` is clear: at a root it is the local value
// (the bit is cleared all the same, since what is below may keep values made from it); below a
// parent it is worked out from the parent's transform when out of date.
template <class T, class FromParent>
T keptWorld(const Object* parent, uint8_t& stale, uint8_t bit, T& slot, const T& local, FromParent&& fromParent) {
    if (!parent) {
        stale &= static_cast<uint8_t>(~bit);
        return local;
    }
    if (stale & bit) {
        slot = fromParent(parent->transform());
        stale &= static_cast<uint8_t>(~bit);
    }
    return slot;
}
}  // namespace

Vec3 Transform::position() const {
    resolve();
    return keptWorld(owner_.parent(), stale_, kPosition, worldPosition_, localPosition_, [this](const Transform& p) {
        return Vec3(p.worldMatrix() * Vec4(localPosition_, 1.0f));
    });
}

Quat Transform::rotation() const {
    resolve();
    return keptWorld(owner_.parent(), stale_, kRotation, worldRotation_, localRotation_,
                     [this](const Transform& p) { return p.rotation() * localRotation_; });
}

Vec3 Transform::lossyScale() const {
    return keptWorld(owner_.parent(), stale_, kScale, worldScale_, localScale_,
                     [this](const Transform& p) { return p.lossyScale() * localScale_; });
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
    if (space == Space::Self) setLocalRotation(localRotation() * r);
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
