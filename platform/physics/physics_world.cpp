#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/assert.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world_impl.h"

namespace hs {

namespace {

constexpr float kMinSize = 1e-4f;
constexpr float kMinMass = 1e-6f;

// Bullet asks this before it keeps a broadphase pair for contact solving. Layers must match both
// ways; trigger overlaps are worked out by the trigger pass, and pairs without a rigid body
// (static, kinematic, character movers) have nothing to solve.
struct LayerPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

struct BoxCollector : btDbvt::ICollide {
    explicit BoxCollector(std::vector<const btCollisionObject*>& out) : out(out) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    std::vector<const btCollisionObject*>& out;
};

Vec3 absVec(Vec3 v) {
    return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

}  // namespace

// ---- Impl ----------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    pairFilter = std::make_unique<LayerPairFilter>();
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders never move by themselves; the ones moved by hand are updated then.
    world.setForceUpdateAllAabbs(false);
    slots.reserve(256);
    movers.reserve(64);
    dirtyList.reserve(256);
    candidates.reserve(256);
    overlaps.reserve(256);
    nextOverlaps.reserve(256);
    events.reserve(256);
    found.reserve(256);
    nodeStack.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
    for (std::uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].inWorld) world.removeRigidBody(slots[i].object.get());
}

PhysicsWorld::Impl::Slot& PhysicsWorld::Impl::slot(ColliderId id) {
    HS_ASSERT(id.index != 0 && id.index <= slots.size() &&
                  slots[id.index - 1].generation == id.generation && slots[id.index - 1].order != 0,
              "collider id names no live collider");
    return slots[id.index - 1];
}

const PhysicsWorld::Impl::Slot& PhysicsWorld::Impl::slot(ColliderId id) const {
    return const_cast<Impl*>(this)->slot(id);
}

ColliderId PhysicsWorld::Impl::idOf(std::uint32_t index) const {
    return ColliderId{index + 1, slots[index].generation};
}

void PhysicsWorld::Impl::buildShape(Slot& s) {
    const Vec3 k = absVec(s.scale);
    const Shape& sh = s.shape;
    s.offset = toBt(sh.center * s.scale);
    switch (sh.kind) {
        case ShapeKind::Box: {
            const btVector3 half = toBt(glm::max(absVec(sh.halfExtents) * k, Vec3(kMinSize)));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin rounds the corners inside the box; keep it small next to thin boxes.
            box->setMargin(std::min(0.04f, 0.5f * half[half.minAxis()]));
            s.btShape = std::move(box);
            break;
        }
        case ShapeKind::Sphere: {
            const float r = std::max(std::fabs(sh.radius) * std::max({k.x, k.y, k.z}), kMinSize);
            s.btShape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeKind::Capsule: {
            const float r = std::max(std::fabs(sh.radius) * std::max(k.x, k.z), kMinSize);
            const float h = std::fabs(sh.height) * k.y;
            s.btShape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
            break;
        }
        case ShapeKind::TriangleMesh: {
            HS_ASSERT(s.mesh, "triangle mesh collider without mesh data");
            s.btShape =
                std::make_unique<btScaledBvhTriangleMeshShape>(s.mesh->shape.get(), toBt(k));
            break;
        }
    }
    s.btShape->setUserIndex(-1);
}

void PhysicsWorld::Impl::applyBodyMass(Slot& s) {
    btRigidBody& o = *s.object;
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (s.motion == Motion::Kinematic || s.motion == Motion::Character)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);

    if (s.motion != Motion::Dynamic) {
        o.setMassProps(0.0f, btVector3(0, 0, 0));
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
        o.updateInertiaTensor();
        return;
    }
    const float mass = std::max(s.body.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    s.btShape->calculateLocalInertia(mass, inertia);
    o.setMassProps(mass, inertia);
    o.updateInertiaTensor();
    o.setDamping(s.body.linearDamping, s.body.angularDamping);
    o.setAngularFactor(s.body.freezeRotation ? 0.0f : 1.0f);
    if (s.body.useGravity) {
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(world.getGravity());
    } else {
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
    }
    // Small fast bodies (bullets, thrown pies) are swept so they do not pass through walls.
    btVector3 lo, hi;
    s.btShape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float smallest = half[half.minAxis()];
    o.setCcdMotionThreshold(smallest * 0.5f);
    o.setCcdSweptSphereRadius(smallest * 0.8f);
}

void PhysicsWorld::Impl::removeFromWorld(std::uint32_t index) {
    Slot& s = slots[index];
    if (!s.inWorld) return;
    world.removeRigidBody(s.object.get());
    s.inWorld = false;
    auto it = std::find(movers.begin(), movers.end(), index);
    if (it != movers.end()) movers.erase(it);
}

void PhysicsWorld::Impl::reinsert(std::uint32_t index) {
    removeFromWorld(index);
    Slot& s = slots[index];
    markDirty(index);
    if (!s.enabled) return;
    const int group = static_cast<int>(1u << s.layer);
    const int mask = static_cast<int>(layers.mask(s.layer));
    world.addRigidBody(s.object.get(), group, mask);
    s.inWorld = true;
    if (s.motion == Motion::Dynamic) {
        s.object->forceActivationState(ACTIVE_TAG);
        s.object->setDeactivationTime(0.0f);
    } else if (s.motion != Motion::Static) {
        s.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (s.motion != Motion::Static) movers.push_back(index);
    // Coming back is not a move: nothing is swept from where it was.
    s.prevPose = s.object->getWorldTransform();
}

void PhysicsWorld::Impl::forgetOverlaps(std::uint32_t index) {
    std::erase_if(overlaps, [index](const Pair& p) { return p.a == index || p.b == index; });
}

void PhysicsWorld::Impl::wakeBodiesNear(const Slot& s) {
    if (!s.inWorld || s.trigger) return;
    btVector3 lo, hi;
    s.btShape->getAabb(s.object->getWorldTransform(), lo, hi);
    collectInBox(lo - btVector3(0.1f, 0.1f, 0.1f), hi + btVector3(0.1f, 0.1f, 0.1f), found);
    for (const btCollisionObject* o : found) {
        Slot& other = slots[slotOf(o)];
        if (other.motion == Motion::Dynamic) other.object->activate(true);
    }
}

void PhysicsWorld::Impl::markDirty(std::uint32_t index) {
    Slot& s = slots[index];
    if (s.dirty) return;
    s.dirty = true;
    dirtyList.push_back(index);
}

void PhysicsWorld::Impl::placeObject(Slot& s, const btTransform& pose, bool teleport) {
    const btTransform shapePose(pose.getBasis(), pose.getOrigin() + pose.getBasis() * s.offset);
    s.object->setWorldTransform(shapePose);
    if (teleport) {
        s.object->setInterpolationWorldTransform(shapePose);
        s.prevPose = shapePose;
    }
    if (s.motion == Motion::Dynamic) s.object->activate(true);
    if (s.inWorld) world.updateSingleAabb(s.object.get());
    markDirty(static_cast<std::uint32_t>(s.object->getUserIndex()));
}

btTransform PhysicsWorld::Impl::objectPose(const Slot& s) const {
    const btTransform& t = s.object->getWorldTransform();
    return btTransform(t.getBasis(), t.getOrigin() - t.getBasis() * s.offset);
}

void PhysicsWorld::Impl::collectInBox(const btVector3& lo, const btVector3& hi,
                                      std::vector<const btCollisionObject*>& out) const {
    out.clear();
    BoxCollector collector(out);
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvt& set : broadphase.m_sets)
        set.collideTVNoStackAlloc(set.m_root, volume, nodeStack, collector);
}

// ---- PhysicsWorld --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world.setGravity(toBt(g));
    // Bullet only passes a new gravity to bodies that are awake.
    for (Impl::Slot& s : impl_->slots)
        if (s.order != 0 && s.motion == Motion::Dynamic && s.body.useGravity) {
            s.object->setGravity(toBt(g));
            s.object->activate(true);
        }
}

Vec3 PhysicsWorld::gravity() const {
    return toVec3(impl_->world.getGravity());
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& matrix) {
    impl_->layers = matrix;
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
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.slots.size());
        m.slots.emplace_back();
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
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(sh.positions.size()),
            mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true, true);
        s.mesh = std::move(mesh);
    }
    s.shape = std::move(desc.shape);
    s.shape.positions.clear();
    s.shape.indices.clear();
    m.buildShape(s);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.btShape.get());
    s.object = std::make_unique<btRigidBody>(info);
    s.object->setUserIndex(static_cast<int>(index));
    m.applyBodyMass(s);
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
    m.wakeBodiesNear(s);
    m.removeFromWorld(index);
    m.forgetOverlaps(index);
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
std::uint64_t PhysicsWorld::userId(ColliderId id) const {
    return impl_->slot(id).userId;
}
std::uint32_t PhysicsWorld::creationOrder(ColliderId id) const {
    return impl_->slot(id).order;
}

void PhysicsWorld::setTransform(ColliderId id, Vec3 position, Quat rotation) {
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    if (s.motion == Motion::Static) m.wakeBodiesNear(s);
    m.placeObject(s, btTransform(toBt(glm::normalize(rotation)), toBt(position)), true);
    if (s.motion == Motion::Static) m.wakeBodiesNear(s);
}

Vec3 PhysicsWorld::position(ColliderId id) const {
    const Impl& m = *impl_;
    return toVec3(m.objectPose(m.slot(id)).getOrigin());
}

Quat PhysicsWorld::rotation(ColliderId id) const {
    const Impl& m = *impl_;
    return toQuat(m.slot(id).object->getWorldTransform().getRotation());
}

void PhysicsWorld::setScale(ColliderId id, Vec3 scale) {
    Impl& m = *impl_;
    Impl::Slot& s = m.slot(id);
    if (s.scale == scale) return;
    const std::uint32_t index = id.index - 1;
    const btTransform pose = m.objectPose(s);
    m.wakeBodiesNear(s);
    m.removeFromWorld(index);
    std::unique_ptr<btCollisionShape> old = std::move(s.btShape);
    s.scale = scale;
    m.buildShape(s);
    s.object->setCollisionShape(s.btShape.get());
    old.reset();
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
    s.body.mass = mass;
    if (s.motion == Motion::Dynamic) impl_->applyBodyMass(s);
}

float PhysicsWorld::mass(ColliderId id) const {
    return impl_->slot(id).body.mass;
}

void PhysicsWorld::setUseGravity(ColliderId id, bool useGravity) {
    Impl::Slot& s = impl_->slot(id);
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
    if (s.motion == Motion::Dynamic) s.object->setDamping(linear, angular);
}

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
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
    m.runTriggerPass();
}

std::span<const TriggerEvent> PhysicsWorld::triggerEvents() const {
    return impl_->events;
}

}  // namespace hs
