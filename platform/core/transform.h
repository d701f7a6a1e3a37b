#pragma once
// Position, rotation and scale of a scene object, relative to its parent. The world values are
// kept once worked out and marked stale down the subtree when this transform or an ancestor's
// changes or the object is re-parented, so a read costs nothing while nothing above it moves.
// A change of the local pose may be announced and its values worked out at the first read.
#include <glm/mat4x4.hpp>

#include "platform/math/types.h"

namespace hs {

class Object;

enum class Space { Self, World };

/// Works out a transform's local position and rotation when they are first read after a change
/// that was only announced (a part's procedural motion, whose pose feeds little but drawing).
class DeferredPose {
public:
    virtual void resolvePose() = 0;

protected:
    ~DeferredPose() = default;
};

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition() const {
        resolve();
        return localPosition_;
    }
    Quat localRotation() const {
        resolve();
        return localRotation_;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    /// Both at once, marked as one change.
    void setLocalPositionAndRotation(Vec3 p, Quat q);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation()); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    /// Scale of the whole chain (product of local scales; rotation-free approximation).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = kUp);

    glm::mat4 localToWorld() const { return worldMatrix(); }
    glm::mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

    /// A change of the local position and rotation, counted and marked as any other, whose values
    /// `source` works out (through writeDeferredPose) when they are first read or changed again.
    /// The source stays valid until then, or has the change worked out first (resolve).
    void deferPose(DeferredPose& source);
    /// The values of a deferred change, stored as they are (the rotation already unit length).
    void writeDeferredPose(Vec3 p, Quat q) {
        localPosition_ = p;
        localRotation_ = q;
    }
    /// Works out a deferred change now, if one waits.
    void resolve() const {
        if (deferred_) [[unlikely]] resolveDeferred();
    }
    bool deferred() const { return deferred_ != nullptr; }

    /// Bumped on every change of this transform (not of its parents).
    uint32_t version() const { return version_; }
    /// Whether it is in the world's list of moved objects: it changed (or its object was
    /// re-parented) with colliders on it or below it since the list was last cleared.
    bool moved() const { return movedSlot_ != kNotMoved; }

private:
    friend class World;
    friend class Object;
    static constexpr uint32_t kNotMoved = 0xffffffffu;
    // Which world values are out of date. Stale everywhere means stale in the whole subtree too,
    // so marking a subtree stops at a part that already is.
    enum : uint8_t { kMatrix = 1, kPosition = 2, kRotation = 4, kScale = 8, kInverse = 16, kAll = 31 };
    void changed();
    /// Marks the world values of this transform and of everything below it out of date.
    void invalidate();
    const glm::mat4& worldMatrix() const;
    void resolveDeferred() const;

    Object& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint32_t version_ = 0;
    uint32_t movedSlot_ = kNotMoved;  // place in the world's list of moved objects
    mutable DeferredPose* deferred_ = nullptr;
    mutable uint8_t stale_ = kAll;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};  // of worldMatrix_, for what is placed under this
};

}  // namespace hs
