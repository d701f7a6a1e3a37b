/*
 * Keeps each collider in a slot that pairs its settings with a Bullet body and shape, and lets
 * callers create, change, step and remove them by id. Setters store the new value, then pass it
 * on: applyBodyMass for flags, mass and gravity, placeObject for poses, reinsert for what the
 * broadphase fixes when a collider is added. Where a change could take support from a resting
 * body, nearby bodies are woken first, while the collider still stands in the world. step() moves
 * the bodies, refreshes their boxes and then runs the trigger pass, which fills the events
 * triggerEvents() hands out.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <utility>

#include "platform/core/assert.h"
#include "platform/physics/bullet_allocator.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world_impl.h"

namespace hs {

// The comma operator puts installBulletAllocator() before Impl is made, because Impl's constructor
// already has Bullet allocate when it fills the pair cache.
PhysicsWorld::PhysicsWorld() : impl_((installBulletAllocator(), std::make_unique<Impl>())) {}
// Defined here because the header only declares Impl, and unique_ptr needs the whole type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world.setGravity(toBt(g));
    // Bullet only passes a new gravity to bodies that are awake.
    for (Impl::Slot& s : impl_->slots)
        if (s.order != 0 && s.motion == Motion::Dynamic && s.body.useGravity) {
            // A freed slot has order 0 and no object, so the test above must come before this.
            // Bodies with useGravity off keep the zero gravity applyBodyMass gave them.
            s.object->setGravity(toBt(g));
            s.object->activate(true);
        }
}

Vec3 PhysicsWorld::gravity() const {
    return toVec3(impl_->world.getGravity());
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& matrix) {
    impl_->layers = matrix;
    // A collider's group and mask are handed to Bullet when it is added, so those in the world
    // must go out and in again. Disabled ones read the new matrix in addToWorld once they are
    // enabled.
    for (std::uint32_t i = 0; i < impl_->slots.size(); ++i)
        if (impl_->slots[i].inWorld) impl_->reinsert(i);
}

const LayerMatrix& PhysicsWorld::layerMatrix() const {
    return impl_->layers;
}
void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}
bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}

ColliderId PhysicsWorld::createCollider(ColliderDesc desc) {
    Impl& m = *impl_;
    HS_ASSERT(desc.layer >= 0 && desc.layer < kLayerCount, "collider layer out of 0..31");
    const bool isMesh = desc.shape.kind == ShapeKind::TriangleMesh;
    HS_ASSERT(!isMesh || desc.motion == Motion::Static || desc.motion == Motion::Kinematic,
              "a triangle mesh collider can only be static or kinematic");

    std::uint32_t index;
    // Freed slots are reused, the last freed first. The first collider in slot 0 gets id {1, 1};
    // after it is destroyed the next one there gets {1, 2}, so the old id no longer matches. Index
    // 0 never names a collider.
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.slots.size());
        m.slots.emplace_back();
        // Runs parallel to slots: addToWorld and placeMoverBox index it by slot, so both must grow
        // together.
        m.placedInRound.push_back(0);
        m.slots.back().generation = 1;
    }
    Impl::Slot& s = m.slots[index];
    s.order = m.nextOrder++;
    s.enabled = desc.enabled;
    s.trigger = desc.trigger;
    s.motion = desc.motion;
    s.layer = desc.layer;
    s.user = desc.user;
    s.userId = desc.userId;
    s.scale = desc.scale;
    s.body = desc.body;
    s.dirty = false;
    s.inWorld = false;

    if (isMesh) {
        const Shape& sh = desc.shape;
        HS_ASSERT(!sh.indices.empty() && sh.indices.size() % 3 == 0,
                  "a triangle mesh needs three indices per triangle");
        auto mesh = std::make_unique<Impl::Mesh>();
        mesh->vertices.reserve(sh.positions.size() * 3);
        for (Vec3 p : sh.positions) mesh->vertices.insert(mesh->vertices.end(), {p.x, p.y, p.z});
        mesh->indices.reserve(sh.indices.size());
        for (std::uint32_t i : sh.indices) {
            HS_ASSERT(i < sh.positions.size(), "triangle mesh index past its positions");
            mesh->indices.push_back(static_cast<int>(i));
        }
        // Bullet keeps pointers into these arrays instead of copying them, so they live in Mesh
        // beside the shape and must not change size afterwards. A quad of 4 positions and 6
        // indices is passed as 2 triangles and 4 vertices.
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(sh.positions.size()),
            mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        // Builds the triangle tree at once, from unscaled positions. buildShape wraps it in a
        // scaled shape, so a new scale does not build the tree again.
        mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true, true);
        s.mesh = std::move(mesh);
    }
    s.shape = std::move(desc.shape);
    // The kind, sizes and centre stay for rebuilding at another scale; the mesh data already has
    // its own copy in s.mesh.
    s.shape.positions.clear();
    s.shape.indices.clear();
    m.buildShape(s);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.btShape.get());
    s.object = std::make_unique<btRigidBody>(info);
    // The way back from a Bullet object to its slot. placeObject and addToWorld read it, so it
    // must be set before them.
    s.object->setUserIndex(static_cast<int>(index));
    s.object->setFriction(std::max(desc.material.friction, 0.0f));
    s.object->setRollingFriction(std::max(desc.material.rollingFriction, 0.0f));
    s.object->setSpinningFriction(std::max(desc.material.rollingFriction, 0.0f));
    s.object->setRestitution(std::clamp(desc.material.restitution, 0.0f, 1.0f));
    m.applyBodyMass(s);
    // Not in the world yet, so this only sets the pose and touches no broadphase box; reinsert
    // below adds the collider where it now stands.
    m.placeObject(s, btTransform(toBt(glm::normalize(desc.rotation)), toBt(desc.position)), true);
    if (s.motion == Motion::Dynamic) s.object->setLinearVelocity(toBt(desc.body.velocity));
    m.reinsert(index);
    ++m.alive;
    return m.idOf(index);
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    if (!exists(id)) return;
    Impl& m = *impl_;
    const std::uint32_t index = id.index - 1;
    Impl::Slot& s = m.slots[index];
    // Must come before the removal: wakeBodiesNear does nothing for a collider that is out of the
    // world, and a sleeping body would stay hanging where its support was.
    m.wakeBodiesNear(s);
    // Needs the slot's order still in place, since the pair watch finds the trigger pairs to erase
    // by a key made of both orders.
    m.removeFromWorld(index);
    m.forgetOverlaps(index);
    // Users go before what they point to: the body before its shape, the scaled shape before the
    // mesh it wraps.
    s.object.reset();
    s.btShape.reset();
    s.mesh.reset();
    s.order = 0;
    s.user = nullptr;
    ++s.generation;
    m.freeSlots.push_back(index);
    --m.alive;
}

bool PhysicsWorld::exists(ColliderId id) const {
    const Impl& m = *impl_;
    return id.index != 0 && id.index <= m.slots.size() &&
           m.slots[id.index - 1].generation == id.generation && m.slots[id.index - 1].order != 0;
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->alive;
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    if (s.enabled == enabled) return;
    // Both steps belong to disabling only. The early return above keeps a repeated call from
    // ending overlaps that are still going on.
    if (!enabled) {
        m.wakeBodiesNear(s);
        m.forgetOverlaps(id.index - 1);
    }
    s.enabled = enabled;
    m.reinsert(id.index - 1);
}

bool PhysicsWorld::enabled(ColliderId id) const {
    return impl_->slot(id).enabled;
}

void PhysicsWorld::setTrigger(ColliderId id, bool trigger) {
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    if (s.trigger == trigger) return;
    // Called with the old flag, and triggers wake nobody, so a solid collider turned trigger wakes
    // what rests on it while a trigger turned solid does not.
    m.wakeBodiesNear(s);
    s.trigger = trigger;
    m.applyBodyMass(s);
    m.reinsert(id.index - 1);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    return impl_->slot(id).trigger;
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    HS_ASSERT(layer >= 0 && layer < kLayerCount, "collider layer out of 0..31");
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    if (s.layer == layer) return;
    m.wakeBodiesNear(s);
    s.layer = layer;
    m.reinsert(id.index - 1);
}

int PhysicsWorld::layer(ColliderId id) const {
    return impl_->slot(id).layer;
}

void PhysicsWorld::setMotion(ColliderId id, Motion motion) {
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    if (s.motion == motion) return;
    HS_ASSERT(s.motion != Motion::Character && motion != Motion::Character,
              "only a CharacterMover owns a character collider");
    HS_ASSERT(s.shape.kind != ShapeKind::TriangleMesh || motion != Motion::Dynamic,
              "a triangle mesh collider cannot be a rigid body");
    m.wakeBodiesNear(s);
    // removeFromWorld goes by broadphaseOnly, noted when the collider was added, so the motion may
    // change before reinsert takes it out. A body made Kinematic and back regains mass, damping
    // and gravity from s.body, but not its old velocity, which applyBodyMass clears.
    s.motion = motion;
    m.applyBodyMass(s);
    m.reinsert(id.index - 1);
}

Motion PhysicsWorld::motion(ColliderId id) const {
    return impl_->slot(id).motion;
}
void* PhysicsWorld::user(ColliderId id) const {
    return impl_->slot(id).user;
}
void* PhysicsWorld::userIfAlive(ColliderId id) const {
    return exists(id) ? impl_->slots[id.index - 1].user : nullptr;
}
std::uint64_t PhysicsWorld::userId(ColliderId id) const {
    return impl_->slot(id).userId;
}
// Slots are reused but orders keep counting up, so a new collider in an old slot still sorts after
// the older ones.
std::uint32_t PhysicsWorld::creationOrder(ColliderId id) const {
    return impl_->slot(id).order;
}

void PhysicsWorld::setTransform(ColliderId id, Vec3 position, Quat rotation) {
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    // Bullet holds the shape's pose, which is the object's moved by the turned offset: at (2, 0,
    // 0), unturned, with offset (0, 1, 0), it is (2, 1, 0). The test below compares that exactly,
    // without tolerance.
    const btTransform pose(toBt(glm::normalize(rotation)), toBt(position));
    // Put where it already is, it has not moved (a rigid body is still woken).
    if (s.motion != Motion::Dynamic &&
        s.object->getWorldTransform() ==
            btTransform(pose.getBasis(), pose.getOrigin() + pose.getBasis() * s.offset))
        return;
    // Woken at both ends: here those resting on the old place, after the move those near the new
    // one.
    if (s.motion == Motion::Static) m.wakeBodiesNear(s);
    m.placeObject(s, pose, true);
    if (s.motion == Motion::Static) m.wakeBodiesNear(s);
}

Vec3 PhysicsWorld::position(ColliderId id) const {
    const Impl& m = *impl_;
    return toVec3(m.objectPose(m.slot(id)).getOrigin());
}

// The offset shifts only the origin, so the shape's rotation is the object's. It is worked out
// from a matrix, so the quaternion may have the opposite sign of the one set, meaning the same
// turn.
Quat PhysicsWorld::rotation(ColliderId id) const {
    const Impl& m = *impl_;
    return toQuat(m.slot(id).object->getWorldTransform().getRotation());
}

void PhysicsWorld::setScale(ColliderId id, Vec3 scale) {
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    if (s.scale == scale) return;
    const std::uint32_t index = id.index - 1;
    // Read before buildShape changes s.offset, or the object would appear to shift with its new
    // scale.
    const btTransform pose = m.objectPose(s);
    m.wakeBodiesNear(s);
    m.removeFromWorld(index);
    // The body points to the old shape until setCollisionShape, so it is kept alive until then.
    std::unique_ptr<btCollisionShape> old = std::move(s.btShape);
    s.scale = scale;
    m.buildShape(s);
    s.object->setCollisionShape(s.btShape.get());
    old.reset();
    // Inertia and the swept-motion limits come from the shape's size, so they are worked out anew.
    m.applyBodyMass(s);
    m.placeObject(s, pose, true);
    m.reinsert(index);
}

Vec3 PhysicsWorld::scale(ColliderId id) const {
    return impl_->slot(id).scale;
}

void PhysicsWorld::setVelocity(ColliderId id, Vec3 velocity) {
    Impl::Slot& s = impl_->slot(id);
    if (s.motion != Motion::Dynamic) return;
    s.object->setLinearVelocity(toBt(velocity));
    s.object->activate(true);
}

Vec3 PhysicsWorld::velocity(ColliderId id) const {
    return toVec3(impl_->slot(id).object->getLinearVelocity());
}

void PhysicsWorld::setAngularVelocity(ColliderId id, Vec3 radiansPerSecond) {
    Impl::Slot& s = impl_->slot(id);
    if (s.motion != Motion::Dynamic) return;
    s.object->setAngularVelocity(toBt(radiansPerSecond));
    s.object->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(ColliderId id) const {
    return toVec3(impl_->slot(id).object->getAngularVelocity());
}

void PhysicsWorld::addForce(ColliderId id, Vec3 force) {
    Impl::Slot& s = impl_->slot(id);
    if (s.motion != Motion::Dynamic) return;
    // Bullet adds the summed force times step / mass to the velocity in the next step and then
    // clears it, which is exactly the default force mode.
    s.object->applyCentralForce(toBt(force));
    s.object->activate(true);
}

void PhysicsWorld::setMass(ColliderId id, float mass) {
    Impl::Slot& s = impl_->slot(id);
    // Kept as given, and mass() returns it so, while applyBodyMass uses at least 1e-6: a mass of 0
    // gives a very light body, not a fixed one.
    s.body.mass = mass;
    if (s.motion == Motion::Dynamic) impl_->applyBodyMass(s);
}

float PhysicsWorld::mass(ColliderId id) const {
    return impl_->slot(id).body.mass;
}

void PhysicsWorld::setUseGravity(ColliderId id, bool useGravity) {
    Impl::Slot& s = impl_->slot(id);
    // Stored for other motions too, and applied when setMotion makes the collider Dynamic.
    s.body.useGravity = useGravity;
    if (s.motion == Motion::Dynamic) {
        impl_->applyBodyMass(s);
        s.object->activate(true);
    }
}

void PhysicsWorld::setDamping(ColliderId id, float linear, float angular) {
    Impl::Slot& s = impl_->slot(id);
    s.body.linearDamping = linear;
    s.body.angularDamping = angular;
    // Bullet clamps both to 0..1; s.body keeps the values as given.
    if (s.motion == Motion::Dynamic) s.object->setDamping(linear, angular);
}

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    // movers holds the enabled colliders that are not Static. Without a Dynamic one among them
    // there is nothing to integrate or solve, so the full Bullet step is left out.
    if (dt > 0.0f &&
        std::none_of(m.movers.begin(), m.movers.end(),
                     [&m](std::uint32_t i) { return m.slots[i].motion == Motion::Dynamic; })) {
        m.world.stepWithoutBodies(dt);
        m.runTriggerPass(false);
        return;
    }
    if (dt > 0.0f) {
        // One step of exactly dt: the engine keeps its own accumulator.
        m.world.stepSimulation(dt, 0, dt);
        // Bodies moved while integrating; rays and the trigger pass need their boxes now
        // (kinematic boxes were updated when they were placed). Sleeping bodies too: Bullet's
        // broadphase moves boxes left alone for two steps into its static tree and back when
        // they move again, allocating tree nodes each time.
        for (std::uint32_t i : m.movers)
            if (m.slots[i].motion == Motion::Dynamic)
                m.world.updateSingleAabb(m.slots[i].object.get());
    }
    // Reached with a dt of zero or less too: nothing moves then, but the pass still runs. It is
    // told true only when stepSimulation has run.
    m.runTriggerPass(dt > 0.0f);
}

std::span<const TriggerEvent> PhysicsWorld::triggerEvents() const {
    // A view of the world's own list, so read or copy it before the next step().
    return impl_->events;
}

}  // namespace hs
