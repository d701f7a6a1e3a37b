#pragma once
// The seam between the physics and navigation components and the worlds that simulate them.
// The physics system implements it; with none installed, queries find nothing and bodies keep
// their velocity requests for when one is.
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"

namespace hs {

class PhysicsBinding {
public:
    virtual ~PhysicsBinding() = default;
    virtual void colliderEnabled(Collider& c) = 0;
    virtual void colliderDisabled(Collider& c) = 0;
    virtual void colliderLayerChanged(Collider& c) = 0;
    virtual Vec3 bodyVelocity(const Rigidbody& rb) = 0;
    virtual void setBodyVelocity(Rigidbody& rb, Vec3 v) = 0;
    virtual void addBodyForce(Rigidbody& rb, Vec3 force, ForceMode mode) = 0;
    virtual void moveCharacter(CharacterController& cc, Vec3 displacement) = 0;
    virtual bool raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance, uint32_t mask) = 0;
    virtual int overlapSphere(Vec3 c, float r, std::vector<Collider*>& out, uint32_t mask) = 0;
};

class NavigationBinding {
public:
    virtual ~NavigationBinding() = default;
    virtual void agentEnabled(NavMeshAgent& a) = 0;
    virtual void agentDisabled(NavMeshAgent& a) = 0;
    virtual bool setDestination(NavMeshAgent& a, Vec3 target) = 0;
    virtual void setStopped(NavMeshAgent& a, bool stopped) = 0;
    virtual Vec3 velocity(const NavMeshAgent& a) = 0;
    virtual void setVelocity(NavMeshAgent& a, Vec3 v) = 0;
    virtual bool warp(NavMeshAgent& a, Vec3 p) = 0;
    virtual float remainingDistance(const NavMeshAgent& a) = 0;
    virtual bool hasPath(const NavMeshAgent& a) = 0;
    virtual PathStatus calculatePath(const NavMeshAgent& a, Vec3 target) = 0;
};

/// The bindings of the current world (nullptr when none is installed).
PhysicsBinding* physicsBinding();
NavigationBinding* navigationBinding();

}  // namespace hs
