// The inner workings of PhysicsWorld: building Bullet shapes and bodies, putting them in and out
// of Bullet's world with the right flags and filters, and boxes of the broadphase.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "platform/core/assert.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/shape_distance.h"

namespace hs {

namespace {

constexpr float kMinSize = 1e-4f;
constexpr float kMinMass = 1e-6f;

// Bullet asks this before it keeps a broadphase pair. Layers must match both ways. Pairs with a
// trigger stay when either side can move: the trigger pass takes its candidates from them.
// Other pairs stay for contact solving, which needs a rigid body on one side.
struct LayerPairFilter : btOverlapFilterCallback {
    // Bullet marks every body without mass static, kinematic ones too.
    static bool fixed(const btCollisionObject* o) {
        return o->isStaticObject() && !o->isKinematicObject();
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse())
            return !(fixed(a) && fixed(b));
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

// Trigger pairs sit in the pair cache for the trigger pass alone: Bullet's contact generation
// leaves them out, as it leaves out pairs without a rigid body.
void contactPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct BoxCollector : btDbvt::ICollide {
    explicit BoxCollector(std::vector<const btCollisionObject*>& out) : out(out) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    std::vector<const btCollisionObject*>& out;
};

// Bullet's sweep walks the broadphase with a ray against each node's box grown by the shape's
// box. A leaf that ray meets lies within the box swept by the shape, and every node above it passes
// the same test, so walking the tree by the swept box (a little grown, for rounding) and giving each
// leaf the ray test picks the very leaves Bullet's walk picks, in its order: both walk depth first,
// the second child first.
struct SweepCollector : btDbvt::ICollide {
    SweepCollector(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                   const btVector3& castLo, const btVector3& castHi,
                   btCollisionWorld::ConvexResultCallback& result)
        : shape(shape), from(from), to(to), castLo(castLo), castHi(castHi), result(result) {
        const btVector3 delta = to.getOrigin() - from.getOrigin();
        const btVector3 dir = delta.fuzzyZero() ? btVector3(0, 0, 0) : delta.normalized();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            signs[i] = inverse[i] < 0.0f;
        }
        lambdaMax = dir.dot(delta);
    }
    void Process(const btDbvtNode* leaf) override {
        const btVector3 bounds[2] = {leaf->volume.Mins() - castHi, leaf->volume.Maxs() - castLo};
        btScalar tmin = 1.0f;
        if (!btRayAabb2(from.getOrigin(), inverse, signs, bounds, tmin, 0.0f, lambdaMax)) return;
        // Bullet looks at nothing more once a hit at the very start is found.
        if (result.m_closestHitFraction == 0.0f) return;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return;
        if (boxCast && object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            CapsuleBoxTouch touch;
            const CastAnswer answer = castCapsuleAgainstBox(
                *static_cast<const btCapsuleShape*>(shape), from, to.getOrigin() - from.getOrigin(),
                *static_cast<const btBoxShape*>(object->getCollisionShape()),
                object->getWorldTransform(), touch);
            if (answer == CastAnswer::Miss) return;
            if (answer == CastAnswer::Touch) {
                // As Bullet hands on its own cast's touch.
                if (touch.fraction < result.m_closestHitFraction) {
                    btCollisionWorld::LocalConvexResult local(object, nullptr, touch.normal,
                                                              touch.point, touch.fraction);
                    result.addSingleResult(local, true);
                }
                return;
            }
        }
        btCollisionWorld::objectQuerySingle(shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), result, 0.0f);
    }
    const btConvexShape* shape;
    // A capsule against a box is cast by the engine's own test (see convexSweep).
    bool boxCast = shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const btTransform& from;
    const btTransform& to;
    btVector3 castLo, castHi;
    btCollisionWorld::ConvexResultCallback& result;
    btVector3 inverse;
    unsigned int signs[3];
    btScalar lambdaMax;
};

struct LeafCollector : btDbvt::ICollide {
    explicit LeafCollector(std::vector<const btDbvtNode*>& out) : out(out) {}
    void Process(const btDbvtNode* leaf) override { out.push_back(leaf); }
    std::vector<const btDbvtNode*>& out;
};

// The shape's box about the origin over a sweep, found as Bullet finds it.
void sweepReach(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                btVector3& castLo, btVector3& castHi) {
    // Unturned at both ends (the walking character's sweeps), Bullet's turn over the sweep is
    // exactly nought and its box the shape's own: the same numbers without the turn worked out.
    static const btMatrix3x3 unturned = btMatrix3x3::getIdentity();
    if (from.getBasis() == unturned && to.getBasis() == unturned) {
        shape->getAabb(btTransform::getIdentity(), castLo, castHi);
        return;
    }
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
    btTransform turn;
    turn.setIdentity();
    turn.setRotation(from.getRotation());
    shape->calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, castLo, castHi);
}

// The box a sweep walks the broadphase by: the shape's box along its way, a little grown for
// rounding (see SweepCollector).
btDbvtVolume sweptBox(const btTransform& from, const btTransform& to, const btVector3& castLo,
                      const btVector3& castHi) {
    btVector3 lo = from.getOrigin(), hi = lo;
    lo.setMin(to.getOrigin());
    hi.setMax(to.getOrigin());
    const btVector3 rounding(0.01f, 0.01f, 0.01f);
    return btDbvtVolume::FromMM(lo + castLo - rounding, hi + castHi + rounding);
}

Vec3 absVec(Vec3 v) {
    return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

}  // namespace

void SweptClampWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        const auto slot = static_cast<std::size_t>(o->getUserIndex());
        if (o->isKinematicObject() && slot < placedInRound->size() && (*placedInRound)[slot] == boxRound)
            continue;
        updateSingleAabb(o);
    }
    ++boxRound;
}

void SweptClampWorld::saveKinematicState(btScalar timeStep) {
    if (timeStep == btScalar(0)) return;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
            continue;
        if (body->getWorldTransform() == body->getInterpolationWorldTransform()) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        } else {
            body->saveKinematicState(timeStep);
        }
    }
}

// Bullet's pair cache grows its array and hash table together as pairs come: fill it once with
// pairs of stand-in proxies and empty it, so that a scene's pairs come and go without allocating.
void growPairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    std::vector<btBroadphaseProxy> proxies(static_cast<std::size_t>(pairs) + 1);
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = static_cast<int>(i) + 1;
        proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = 1;
    }
    for (int i = 1; i <= pairs; ++i) cache.addOverlappingPair(&proxies[0], &proxies[i]);
    for (int i = 1; i <= pairs; ++i) cache.removeOverlappingPair(&proxies[0], &proxies[i], &dispatcher);
}

PhysicsWorld::Impl::Impl() {
    growPairCache(*broadphase.getOverlappingPairCache(), dispatcher, 1024);
    pairFilter = std::make_unique<LayerPairFilter>();
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    world.placedInRound = &placedInRound;
    // After the stand-in pairs above, which belong to no collider.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&pairWatch);
    triggerPairs.reserve(256);
    sphereMemo.found.reserve(64);
    dispatcher.setNearCallback(contactPairsOnly);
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
    for (std::uint32_t i = 0; i < slots.size(); ++i) removeFromWorld(i);
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
}

PhysicsWorld::Impl::Pair PhysicsWorld::Impl::pairOf(std::uint32_t i, std::uint32_t j) const {
    const bool iFirst = slots[i].order < slots[j].order;
    Pair p;
    p.a = iFirst ? i : j;
    p.b = iFirst ? j : i;
    p.key = (std::uint64_t(slots[p.a].order) << 32) | slots[p.b].order;
    return p;
}

bool PhysicsWorld::Impl::triggerPair(std::uint32_t i, std::uint32_t j, Pair& p) const {
    if (!slots[i].trigger && !slots[j].trigger) return false;
    p = pairOf(i, j);
    return true;
}

namespace {
std::uint32_t proxySlot(const btBroadphaseProxy* p) {
    return PhysicsWorld::Impl::slotOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}
}  // namespace

btBroadphasePair* PhysicsWorld::Impl::PairWatch::addOverlappingPair(btBroadphaseProxy* p0,
                                                                     btBroadphaseProxy* p1) {
    Pair p;
    if (m.triggerPair(proxySlot(p0), proxySlot(p1), p))
        m.triggerPairs.insert(std::upper_bound(m.triggerPairs.begin(), m.triggerPairs.end(), p), p);
    return nullptr;
}

void* PhysicsWorld::Impl::PairWatch::removeOverlappingPair(btBroadphaseProxy* p0,
                                                           btBroadphaseProxy* p1, btDispatcher*) {
    // Whatever the pair is now: a collider made a trigger or not leaves before it comes back.
    const Pair p = m.pairOf(proxySlot(p0), proxySlot(p1));
    auto it = std::lower_bound(m.triggerPairs.begin(), m.triggerPairs.end(), p);
    if (it != m.triggerPairs.end() && it->key == p.key) m.triggerPairs.erase(it);
    return nullptr;
}

void PhysicsWorld::Impl::PairWatch::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                                          btDispatcher*) {
    const std::uint32_t i = proxySlot(proxy);
    std::erase_if(m.triggerPairs, [i](const Pair& p) { return p.a == i || p.b == i; });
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
    btVector3 lo, hi;
    s.btShape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    s.thinnest = half[half.minAxis()];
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

void PhysicsWorld::Impl::addToWorld(Slot& s) {
    placedInRound[static_cast<std::size_t>(s.object->getUserIndex())] = 0;
    const int group = static_cast<int>(1u << s.layer);
    const int mask = static_cast<int>(layers.mask(s.layer));
    btRigidBody* o = s.object.get();
    s.inWorld = true;
    s.broadphaseOnly = s.motion == Motion::Static;
    if (!s.broadphaseOnly) {
        world.addRigidBody(o, group, mask);
        return;
    }
    // What Bullet's world does when adding an object, short of putting it in its arrays: every
    // step walks those (boxes, islands, activation), and a static collider needs none of it.
    // Rays, sweeps and contact tests find it through the broadphase all the same.
    o->setActivationState(ISLAND_SLEEPING);
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    o->setBroadphaseHandle(broadphase.createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                                  group, mask, &dispatcher));
}

void PhysicsWorld::Impl::removeFromWorld(std::uint32_t index) {
    Slot& s = slots[index];
    if (!s.inWorld) return;
    btRigidBody* o = s.object.get();
    if (!s.broadphaseOnly) {
        world.removeRigidBody(o);
    } else if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        o->setBroadphaseHandle(nullptr);
    }
    s.inWorld = false;
    s.broadphaseOnly = false;
    ++removals;
    auto it = std::find(movers.begin(), movers.end(), index);
    if (it != movers.end()) movers.erase(it);
}

void PhysicsWorld::Impl::reinsert(std::uint32_t index) {
    removeFromWorld(index);
    Slot& s = slots[index];
    markDirty(index);
    if (!s.enabled) return;
    addToWorld(s);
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
    btVector3 lo, hi;
    s.btShape->getAabb(s.object->getWorldTransform(), lo, hi);
    markDirty(index, lo, hi);
}

void PhysicsWorld::Impl::markDirty(std::uint32_t index, const btVector3& lo, const btVector3& hi) {
    Slot& s = slots[index];
    s.changedAt = ++changes;
    touchMemos(lo, hi);
    if (s.dirty) return;
    s.dirty = true;
    dirtyList.push_back(index);
}

void PhysicsWorld::Impl::placeObject(Slot& s, const btTransform& pose, bool teleport) {
    const btTransform shapePose(pose.getBasis(), pose.getOrigin() + pose.getBasis() * s.offset);
    const btVector3 from = s.object->getWorldTransform().getOrigin();
    touchMemos(*s.object, s.object->getWorldTransform());  // where it was; markDirty sees where it is
    s.object->setWorldTransform(shapePose);
    if (teleport) {
        s.object->setInterpolationWorldTransform(shapePose);
        s.prevPose = shapePose;
    }
    if (s.motion == Motion::Dynamic) s.object->activate(true);
    btVector3 lo, hi;
    s.btShape->getAabb(shapePose, lo, hi);
    if (s.inWorld) {
        if (s.motion == Motion::Kinematic || s.motion == Motion::Character)
            placeMoverBox(s, shapePose.getOrigin() - from, lo, hi);
        else
            world.updateSingleAabb(s.object.get());
    }
    markDirty(static_cast<std::uint32_t>(s.object->getUserIndex()), lo, hi);
}

// Each time a box leaves the one the broadphase holds for it, the broadphase rebuilds part of its
// tree and looks for new pairs at once; a walking character's box would leave it every frame or
// two. So a mover's box, when it leaves, is handed over grown a little all round and more along
// its way, which lasts it several steps. Bullet refits it to the shape's own box every step, which
// costs nothing while that stays inside. Boxes only decide which pairs are looked at closely: the
// answers of rays, sweeps and trigger tests are those of the shapes themselves.
void PhysicsWorld::Impl::placeMoverBox(Slot& s, const btVector3& travel, btVector3 lo, btVector3 hi) {
    btCollisionObject* o = s.object.get();
    auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const auto index = static_cast<std::size_t>(o->getUserIndex());
    if (proxy == nullptr || proxy->leaf == nullptr ||
        proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
        if (proxy != nullptr) {
            broadphase.setAabb(proxy, lo, hi, &dispatcher);
            placedInRound[index] = world.boxRound;
        }
        return;
    }
    placedInRound[index] = 0;
    constexpr btScalar kPad = 0.1f, kAhead = 6.0f, kMostAhead = 0.5f;
    for (int i = 0; i < 3; ++i) {
        const btScalar ahead = btClamped(travel[i] * kAhead, -kMostAhead, kMostAhead);
        lo[i] -= kPad - std::min(ahead, btScalar(0));
        hi[i] += kPad + std::max(ahead, btScalar(0));
    }
    broadphase.setAabb(proxy, lo, hi, &dispatcher);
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

PhysicsWorld::Impl::SweepBox PhysicsWorld::Impl::sweepBox(const btConvexShape* shape,
                                                          const btTransform& from,
                                                          const btTransform& to) {
    SweepBox box;
    sweepReach(shape, from, to, box.castLo, box.castHi);
    box.volume = sweptBox(from, to, box.castLo, box.castHi);
    return box;
}

void PhysicsWorld::Impl::convexSweep(const btConvexShape* shape, const btTransform& from,
                                     const btTransform& to,
                                     btCollisionWorld::ConvexResultCallback& result) const {
    btVector3 castLo, castHi;
    sweepReach(shape, from, to, castLo, castHi);
    const btDbvtVolume volume = sweptBox(from, to, castLo, castHi);
    SweepCollector collector(shape, from, to, castLo, castHi, result);
    for (const btDbvt& set : broadphase.m_sets)
        set.collideTVNoStackAlloc(set.m_root, volume, nodeStack, collector);
}

void PhysicsWorld::Impl::convexSweep(const btConvexShape* shape, const btTransform& from,
                                     const btTransform& to,
                                     const SweepBox& box,
                                     const std::vector<const btDbvtNode*>& leaves,
                                     btCollisionWorld::ConvexResultCallback& result) const {
    SweepCollector collector(shape, from, to, box.castLo, box.castHi, result);
    // The walk's box test first, as the walk would have turned the leaf away by it.
    for (const btDbvtNode* leaf : leaves)
        if (Intersect(leaf->volume, box.volume)) collector.Process(leaf);
}

void PhysicsWorld::Impl::collectLeaves(const btDbvtVolume& volume,
                                       std::vector<const btDbvtNode*>& out) const {
    out.clear();
    LeafCollector collector(out);
    for (const btDbvt& set : broadphase.m_sets)
        set.collideTVNoStackAlloc(set.m_root, volume, nodeStack, collector);
}

}  // namespace hs
