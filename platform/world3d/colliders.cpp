/*
 * Hands each component call to the physics or navigation binding installed in its world, and
 * decides what happens when there is none. Requests are then kept in the component or dropped,
 * movement goes straight to the transform, and queries answer with nothing found. Component
 * methods ask their own world, while the free queries go through physicsBinding(), which uses the
 * current world.
 */
#include "platform/world3d/colliders.h"

#include <algorithm>

#include "platform/world3d/physics_binding.h"

namespace hs {

void Collider::onEnable() {
    if (auto* b = world().physics()) b->colliderEnabled(*this);
}
void Collider::onDisable() {
    if (auto* b = world().physics()) b->colliderDisabled(*this);
}
void Collider::onLayerChanged() {
    if (auto* b = world().physics()) b->colliderLayerChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    if (auto* b = world().physics()) return b->bodyVelocity(*this);
    return pendingVelocity;
}
// Without physics the last velocity set replaces earlier ones, and velocity() reads it back.
void Rigidbody::setVelocity(Vec3 v) {
    if (auto* b = world().physics()) b->setBodyVelocity(*this, v);
    else pendingVelocity = v;
}
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (auto* b = world().physics()) b->addBodyForce(*this, force, mode);
    else pendingForce += force;
}

void CharacterController::move(Vec3 displacement) {
    if (auto* b = world().physics()) {
        b->moveCharacter(*this, displacement);
        return;
    }
    // With no physics world the capsule passes through everything.
    transform().setPosition(transform().position() + displacement);
    // A zero frame time would divide by zero, so it reports no velocity. A displacement of 0.1
    // over 0.02 s gives 5 units per second.
    const float dt = world().deltaTime();
    velocity_ = dt > 0.0f ? displacement / dt : Vec3(0.0f);
    grounded_ = false;
}

namespace physics {
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    if (auto* b = physicsBinding()) return b->raycast(origin, direction, hit, maxDistance, layerMask);
    return false;
}
int overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask) {
    // Cleared before the lookup, so a reused vector holds no old results when there is no physics.
    out.clear();
    if (auto* b = physicsBinding()) return b->overlapSphere(center, radius, out, layerMask);
    return 0;
}
}  // namespace physics

void NavMeshAgent::onEnable() {
    if (auto* b = world().navigation()) b->agentEnabled(*this);
}
void NavMeshAgent::onDisable() {
    if (auto* b = world().navigation()) b->agentDisabled(*this);
}
bool NavMeshAgent::setDestination(Vec3 target) {
    // Kept even when this returns false: NavigationSystem::join replays it once the agent enters
    // the crowd.
    destination_ = target;
    hasDestination_ = true;
    if (auto* b = world().navigation()) return b->setDestination(*this, target);
    return false;
}
void NavMeshAgent::follow(Vec3 target, float apart) {
    // Distance is measured from the last destination given, so slow drift adds up until it
    // triggers. At 10 units apart the threshold is 1; at 2 units, 0.2 is below the minimum, so
    // 0.25 applies.
    if (hasDestination_ && glm::distance(destination_, target) <= std::max(kFollowStep, kFollowShare * apart))
        return;
    setDestination(target);
}
void NavMeshAgent::setStopped(bool s) {
    stopped_ = s;
    if (auto* b = world().navigation()) b->setStopped(*this, s);
}
Vec3 NavMeshAgent::velocity() const {
    if (auto* b = world().navigation()) return b->velocity(*this);
    return Vec3(0.0f);
}
void NavMeshAgent::setVelocity(Vec3 v) {
    if (auto* b = world().navigation()) b->setVelocity(*this, v);
}
bool NavMeshAgent::warp(Vec3 p) {
    // On success the binding has already placed the object. Otherwise the object still moves to p,
    // and false reports that no agent was warped.
    if (auto* b = world().navigation(); b && b->warp(*this, p)) return true;
    transform().setPosition(p);
    return false;
}
float NavMeshAgent::remainingDistance() const {
    if (auto* b = world().navigation()) return b->remainingDistance(*this);
    return 0.0f;
}
bool NavMeshAgent::hasPath() const {
    if (auto* b = world().navigation()) return b->hasPath(*this);
    return false;
}
PathStatus NavMeshAgent::calculatePath(Vec3 target) const {
    if (auto* b = world().navigation()) return b->calculatePath(*this, target);
    return PathStatus::Invalid;
}

PhysicsBinding* physicsBinding() {
    World* w = World::currentOrNull();
    return w ? w->physics() : nullptr;
}
NavigationBinding* navigationBinding() {
    World* w = World::currentOrNull();
    return w ? w->navigation() : nullptr;
}

}  // namespace hs
