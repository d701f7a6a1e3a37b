#pragma once
// Binds collider, rigid-body and character-mover components to the scene's physics world:
// shapes follow their objects (moved kinematic colliders count as moving for triggers), bodies
// move their objects after each step, and trigger events reach every enabled component of both
// objects, each with the other collider.
#include <memory>
#include <vector>

#include "platform/core/system.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/world3d/physics_binding.h"

namespace hs {

class PhysicsSystem : public System, public PhysicsBinding {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    PhysicsWorld& physicsWorld() { return *physics_; }

    // System
    void physicsStep(World& w, float dt) override;
    void sceneLoaded(World& w) override;

    // PhysicsBinding
    void colliderEnabled(Collider& c) override;
    void colliderDisabled(Collider& c) override;
    void colliderLayerChanged(Collider& c) override;
    Vec3 bodyVelocity(const Rigidbody& rb) override;
    void setBodyVelocity(Rigidbody& rb, Vec3 v) override;
    void addBodyForce(Rigidbody& rb, Vec3 force, ForceMode mode) override;
    void moveCharacter(CharacterController& cc, Vec3 displacement) override;
    bool raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance, uint32_t mask) override;
    int overlapSphere(Vec3 c, float r, std::vector<Collider*>& out, uint32_t mask) override;

    /// Applies the scene's physics settings (gravity, layer pairs, whether queries hit triggers).
    void applySettings(const PhysicsSettings& s);

private:
    Collider* colliderOf(ColliderId id) const;
    Collider* bodyCollider(const Rigidbody& rb) const;
    CharacterMover* moverOf(const CharacterController& cc) const;
    void syncMoved();
    void syncSubtree(Object& o);
    void syncCollider(Collider& c);
    void writeBackBodies();
    void deliverTriggers();

    World& world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<Collider*> live_;    // colliders with a shape
    std::vector<Collider*> bodies_;  // those of them that are rigid bodies
    std::vector<std::unique_ptr<CharacterMover>> movers_;  // index = CharacterController::moverId - 1
    std::vector<ColliderId> overlapBuffer_;
};

}  // namespace hs
