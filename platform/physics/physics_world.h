#pragma once
// The physics world of a scene: colliders, rigid bodies, trigger volumes and queries on Bullet.
// It knows nothing of scene objects; colliders carry a user pointer and id for their owner.
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/physics_types.h"

namespace hs {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity of rigid bodies that use it (default 9.81 downwards).
    void setGravity(Vec3 gravity);
    Vec3 gravity() const;
    /// Which layers collide and overlap; best set before colliders exist (changing it later
    /// re-registers every collider).
    void setLayerMatrix(const LayerMatrix& matrix);
    const LayerMatrix& layerMatrix() const;
    /// Whether ray casts hit trigger volumes (default true). Sphere overlaps never do.
    void setQueriesHitTriggers(bool hit);
    bool queriesHitTriggers() const;

    /// Adds a collider; the shape's sizes must be positive and a mesh only Static or Kinematic.
    ColliderId createCollider(ColliderDesc desc);
    /// Removes a collider at once; its overlaps end without a leave event. A removed id is
    /// ignored here; every other call below but exists() needs a live id.
    void destroyCollider(ColliderId id);
    bool exists(ColliderId id) const;
    /// Number of colliders alive.
    std::size_t colliderCount() const;

    /// A disabled collider takes part in nothing; disabling ends its overlaps without a leave
    /// event, and enabling it while it still overlaps gives a new enter.
    void setEnabled(ColliderId id, bool enabled);
    bool enabled(ColliderId id) const;
    void setTrigger(ColliderId id, bool trigger);
    bool isTrigger(ColliderId id) const;
    void setLayer(ColliderId id, int layer);
    int layer(ColliderId id) const;
    /// Changes how the owner moves (a rigid body made kinematic and back keeps its settings).
    void setMotion(ColliderId id, Motion motion);
    Motion motion(ColliderId id) const;
    void* user(ColliderId id) const;
    /// The user pointer of a live collider, null for a removed id (exists() and user() in one).
    void* userIfAlive(ColliderId id) const;
    std::uint64_t userId(ColliderId id) const;
    /// Creation order of a collider: trigger events and overlap results are sorted by it.
    std::uint32_t creationOrder(ColliderId id) const;

    /// Teleports the collider's object (for a rigid body its velocity is kept); triggers on the
    /// way are not swept.
    void setTransform(ColliderId id, Vec3 position, Quat rotation);
    /// The object's position and rotation (a rigid body's as of the last step).
    Vec3 position(ColliderId id) const;
    Quat rotation(ColliderId id) const;
    void setScale(ColliderId id, Vec3 scale);
    Vec3 scale(ColliderId id) const;

    /// Rigid bodies (Dynamic colliders) only.
    void setVelocity(ColliderId id, Vec3 velocity);
    Vec3 velocity(ColliderId id) const;
    void setAngularVelocity(ColliderId id, Vec3 radiansPerSecond);
    Vec3 angularVelocity(ColliderId id) const;
    /// Acts during the next step only: velocity change = force × step time / mass.
    void addForce(ColliderId id, Vec3 force);
    void setMass(ColliderId id, float mass);
    float mass(ColliderId id) const;
    void setUseGravity(ColliderId id, bool useGravity);
    void setDamping(ColliderId id, float linear, float angular);

    /// Advances the world by `dt` in one step, then works out this step's trigger events: a
    /// trigger and an enabled collider (a trigger too) on layers that collide report while
    /// their shapes overlap, if at least one of them is not Static. Rigid bodies and character
    /// movers are swept over the step, so a fast one crossing a thin trigger still enters it.
    void step(float dt);
    /// The trigger events of the last step, sorted by the creation order of (older, newer) of
    /// each pair; one event per pair and step: enter on the first, stay on every later step of
    /// the overlap, leave on the first step without it.
    std::span<const TriggerEvent> triggerEvents() const;

    /// Nearest hit strictly nearer than `maxDistance` along `direction` against enabled
    /// colliders on the mask's layers. A collider that holds the origin is not hit; triangle
    /// meshes are hit from both sides; trigger volumes only when queriesHitTriggers().
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layerMask = kDefaultRaycastLayers) const;
    /// Enabled non-trigger colliders on the mask's layers that come nearer to `center` than
    /// `radius` (touching does not count), in creation order; `out` is cleared first.
    void overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                       std::vector<ColliderId>& out) const;

    struct Impl;

  private:
    friend class CharacterMover;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hs
