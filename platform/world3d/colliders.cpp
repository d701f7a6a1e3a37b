#include "platform/world3d/colliders.h"

#include "platform/world3d/physics_binding.h"

namespace hs {

void Collider::onEnable() {
    if (auto* b = physicsBinding()) b->colliderEnabled(*this);
}
void Collider::onDisable() {
    if (auto* b = physicsBinding()) b->colliderDisabled(*this);
}

Vec3 Rigidbody::velocity() const {
    if (auto* b = physicsBinding()) return b->bodyVelocity(*this);
    return pendingVelocity;
}
void Rigidbody::setVelocity(Vec3 v) {
    if (auto* b = physicsBinding()) b->setBodyVelocity(*this, v);
    else pendingVelocity = v;
}
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (auto* b = physicsBinding()) b->addBodyForce(*this, force, mode);
    else pendingForce += force;
}

void CharacterController::onDisable() {
    if (auto* b = physicsBinding()) b->characterDisabled(*this);
}
void CharacterController::move(Vec3 displacement) {
    if (auto* b = physicsBinding()) {
        b->moveCharacter(*this, displacement);
        return;
    }
    // With no physics world the capsule passes through everything.
    transform().setPosition(transform().position() + displacement);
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
    out.clear();
    if (auto* b = physicsBinding()) return b->overlapSphere(center, radius, out, layerMask);
    return 0;
}
}  // namespace physics

void NavMeshAgent::onEnable() {
    if (auto* b = navigationBinding()) b->agentEnabled(*this);
}
void NavMeshAgent::onDisable() {
    if (auto* b = navigationBinding()) b->agentDisabled(*this);
}
bool NavMeshAgent::setDestination(Vec3 target) {
    destination_ = target;
    hasDestination_ = true;
    if (auto* b = navigationBinding()) return b->setDestination(*this, target);
    return false;
}
void NavMeshAgent::setStopped(bool s) {
    stopped_ = s;
    if (auto* b = navigationBinding()) b->setStopped(*this, s);
}
Vec3 NavMeshAgent::velocity() const {
    if (auto* b = navigationBinding()) return b->velocity(*this);
    return Vec3(0.0f);
}
void NavMeshAgent::setVelocity(Vec3 v) {
    if (auto* b = navigationBinding()) b->setVelocity(*this, v);
}
bool NavMeshAgent::warp(Vec3 p) {
    if (auto* b = navigationBinding()) return b->warp(*this, p);
    transform().setPosition(p);
    return false;
}
float NavMeshAgent::remainingDistance() const {
    if (auto* b = navigationBinding()) return b->remainingDistance(*this);
    return 0.0f;
}
bool NavMeshAgent::hasPath() const {
    if (auto* b = navigationBinding()) return b->hasPath(*this);
    return false;
}
PathStatus NavMeshAgent::calculatePath(Vec3 target) const {
    if (auto* b = navigationBinding()) return b->calculatePath(*this, target);
    return PathStatus::Invalid;
}

namespace {
PhysicsBinding* g_physics = nullptr;
NavigationBinding* g_navigation = nullptr;
}  // namespace
PhysicsBinding* physicsBinding() { return g_physics; }
NavigationBinding* navigationBinding() { return g_navigation; }
void setPhysicsBinding(PhysicsBinding* b) { g_physics = b; }
void setNavigationBinding(NavigationBinding* b) { g_navigation = b; }

}  // namespace hs
