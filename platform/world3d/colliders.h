#pragma once
// Collider, rigid-body and character-mover components: what the game's objects declare in their
// scenes. The physics system binds them to the physics world: it creates their shapes when they
// are enabled on an active object, removes them (ending overlaps without a leave) when they are
// disabled, hidden or destroyed, and delivers trigger events to every component of both objects.
#include "platform/core/world.h"
#include "platform/physics/physics_types.h"

namespace hs {

class Collider : public Component {
    HS_COMPONENT(Collider, Component)
public:
    bool isTrigger = false;
    Vec3 center{0.0f};
    // The surface's material (see PhysicsMaterial), read when the shape is made.
    float friction = PhysicsMaterial{}.friction;
    float rollingFriction = PhysicsMaterial{}.rollingFriction;
    float restitution = PhysicsMaterial{}.restitution;

    static void describe(ClassBuilder<Collider>& c) {
        c.field("isTrigger", &Collider::isTrigger)
            .field("center", &Collider::center)
            .field("friction", &Collider::friction)
            .field("rollingFriction", &Collider::rollingFriction)
            .field("restitution", &Collider::restitution);
    }

    void onEnable() override;
    void onDisable() override;
    void onLayerChanged() override;

    // Kept by the physics system: the shape in the physics world while it exists, the transform
    // it was last told about, and whether its object has been moved by hand (it then counts as
    // moving for triggers, also after it is disabled and enabled again).
    ColliderId physicsId;
    uint64_t syncedVersion = 0;
    uint32_t liveSlot = 0;  // its place in the physics system's list of colliders with a shape
    bool movedByHand = false;
};

class BoxCollider : public Collider {
    HS_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1.0f};
    static void describe(ClassBuilder<BoxCollider>& c) { c.field("size", &BoxCollider::size); }
};

class SphereCollider : public Collider {
    HS_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;
    static void describe(ClassBuilder<SphereCollider>& c) { c.field("radius", &SphereCollider::radius); }
};

class CapsuleCollider : public Collider {
    HS_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // along the object's Y axis, caps included
    static void describe(ClassBuilder<CapsuleCollider>& c) {
        c.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
    }
};

/// A static triangle mesh made from a primitive model (see MeshShape) or the object's mesh data.
class MeshCollider : public Collider {
    HS_COMPONENT(MeshCollider, Collider)
public:
    std::string shape = "box";  // box, plane, cylinder, sphere, capsule, ramp
    Vec3 size{1.0f};
    static void describe(ClassBuilder<MeshCollider>& c) {
        c.field("shape", &MeshCollider::shape).field("size", &MeshCollider::size);
    }
};

/// The triangles of a mesh collider's primitive, in its object's space.
Shape meshColliderShape(const MeshCollider& m);

enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

/// A body moved by the physics world; its object follows it after every step.
class Rigidbody : public Component {
    HS_COMPONENT(Rigidbody, Component)
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;

    static void describe(ClassBuilder<Rigidbody>& c) {
        c.field("mass", &Rigidbody::mass).field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic);
    }

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// The default mode acts for one physics step: velocity change = force × step time / mass.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // Kept by the physics system while the body exists; set before it exists, applied on creation.
    Vec3 pendingVelocity{0.0f};
    Vec3 pendingForce{0.0f};
};

/// A capsule that moves by displacements and slides along what it touches.
class CharacterController : public Collider {
    HS_COMPONENT(CharacterController, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.08f;

    static void describe(ClassBuilder<CharacterController>& c) {
        c.field("radius", &CharacterController::radius).field("height", &CharacterController::height)
            .field("stepOffset", &CharacterController::stepOffset)
            .field("slopeLimit", &CharacterController::slopeLimit).field("skinWidth", &CharacterController::skinWidth);
    }
    /// Moves by a displacement, sliding along non-trigger colliders and climbing small steps.
    void move(Vec3 displacement);
    /// The last displacement over the frame time it was made in.
    Vec3 velocity() const { return velocity_; }
    bool isGrounded() const { return grounded_; }
    /// Standing still on the ground: presses down cost no sweeps until something near moves.
    bool isResting() const { return resting_; }

    // Kept by the physics system.
    uint32_t moverId = 0;
    Vec3 velocity_{0.0f};
    bool grounded_ = false;
    bool resting_ = false;
};

/// Which layers collide with which, and whether queries hit trigger volumes (scene data: put it
/// on one object of the scene).
class PhysicsSettings : public Component {
    HS_COMPONENT(PhysicsSettings, Component)
public:
    bool queriesHitTriggers = true;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<int32_t> ignoredLayerPairs;  // pairs of layers that never touch: a, b, a, b, ...

    static void describe(ClassBuilder<PhysicsSettings>& c) {
        c.field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
            .field("gravity", &PhysicsSettings::gravity)
            .field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs).range(0, kLayerCount - 1);
    }
};

/// The nearest hit of a ray cast.
struct RaycastHit {
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Collider* collider = nullptr;
    Object* object() const { return collider ? &collider->object() : nullptr; }
};

namespace physics {
/// Nearest hit along a ray within maxDistance (a hit exactly at maxDistance is not a hit).
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e30f,
             uint32_t layerMask = kDefaultRaycastLayers);
/// Colliders (not triggers) touching a sphere, on the mask's layers; returns how many.
int overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask = ~0u);
}  // namespace physics

}  // namespace hs
