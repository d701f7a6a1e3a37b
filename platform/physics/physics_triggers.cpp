// The trigger pass of PhysicsWorld: after each step, which trigger volumes overlap which
// colliders, and the enter, stay and leave events that follow from the last step's overlaps.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "platform/physics/physics_world_impl.h"

namespace hs {

namespace {

// Any contact with a negative distance: the shapes themselves overlap, not only their boxes.
struct PenetrationProbe : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0.0f) hit = true;
        return 0.0f;
    }
    bool hit = false;
};

// A sphere or an upright capsule as its core segment and radius.
bool roundShape(const btCollisionObject& o, btVector3& p, btVector3& q, btScalar& radius) {
    const btCollisionShape* shape = o.getCollisionShape();
    const btTransform& t = o.getWorldTransform();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        p = q = t.getOrigin();
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
        return true;
    }
    if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    const btVector3 axis = t.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    p = t.getOrigin() - axis;
    q = t.getOrigin() + axis;
    radius = capsule->getRadius();
    return true;
}

// Squared distance between the segments p1q1 and p2q2 (either may be a point).
btScalar segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    constexpr btScalar kTiny = 1e-12f;
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.dot(r);
    if (a <= kTiny) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > kTiny ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p1 + d1 * s).distance2(p2 + d2 * t);
}

bool sweeps(Motion m) {
    return m == Motion::Dynamic || m == Motion::Character;
}

}  // namespace

bool PhysicsWorld::Impl::exactOverlap(Slot& a, Slot& b) {
    // Spheres and capsules (the characters' and chasers' volumes) meet when their core segments
    // come nearer than their radii together.
    btVector3 pa, qa, pb, qb;
    btScalar ra, rb;
    if (roundShape(*a.object, pa, qa, ra) && roundShape(*b.object, pb, qb, rb))
        return segmentDistance2(pa, qa, pb, qb) < (ra + rb) * (ra + rb);
    if (a.btShape->isConvex() && b.btShape->isConvex()) {
        // Two convex shapes overlap when their cores come nearer than their margins together;
        // the distance of the cores alone is far cheaper than a contact manifold.
        const auto* sa = static_cast<const btConvexShape*>(a.btShape.get());
        const auto* sb = static_cast<const btConvexShape*>(b.btShape.get());
        const btTransform& ta = a.object->getWorldTransform();
        const btTransform& tb = b.object->getWorldTransform();
        btGjkEpaSolver2::sResults r;
        if (btGjkEpaSolver2::Distance(sa, ta, sb, tb, tb.getOrigin() - ta.getOrigin(), r))
            return r.distance < sa->getMargin() + sb->getMargin();
        if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    }
    PenetrationProbe probe;
    world.contactPairTest(a.object.get(), b.object.get(), probe);
    return probe.hit;
}

// A fast small body can cross a thin trigger within one step; sweep its shape over the step
// (relative to the other collider, which may move too) and count any touch on the way.
bool PhysicsWorld::Impl::sweptOverlap(Slot& a, Slot& b) {
    auto travel = [](const Slot& s) {
        return s.object->getWorldTransform().getOrigin().distance2(s.prevPose.getOrigin());
    };
    const float ta = sweeps(a.motion) && a.btShape->isConvex() ? travel(a) : 0.0f;
    const float tb = sweeps(b.motion) && b.btShape->isConvex() ? travel(b) : 0.0f;
    if (std::max(ta, tb) < 1e-12f) return false;
    Slot& mover = ta >= tb ? a : b;
    Slot& other = ta >= tb ? b : a;

    const btTransform& to = mover.object->getWorldTransform();
    const btTransform& otherNow = other.object->getWorldTransform();
    const btTransform from = otherNow * other.prevPose.inverse() * mover.prevPose;
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(mover.btShape.get()),
                                        from, to, other.object.get(), other.btShape.get(), otherNow,
                                        result, 0.0f);
    return result.hasHit();
}

void PhysicsWorld::Impl::addCandidate(std::uint32_t i, std::uint32_t j) {
    const Slot& m = slots[i];
    const Slot& other = slots[j];
    if (!m.trigger && !other.trigger) return;
    const bool iFirst = m.order < other.order;
    Pair p;
    p.a = iFirst ? i : j;
    p.b = iFirst ? j : i;
    p.key = (std::uint64_t(slots[p.a].order) << 32) | slots[p.b].order;
    candidates.push_back(p);
}

void PhysicsWorld::Impl::runTriggerPass(bool stepped) {
    for (std::uint32_t i : movers) {
        const Slot& s = slots[i];
        if (!s.dirty && !(s.object->getWorldTransform() == s.prevPose)) markDirty(i);
    }
    // Without a step the broadphase has not seen what moved since.
    if (!stepped) broadphase.calculateOverlappingPairs(&dispatcher);

    // Candidates: the trigger pairs in Bullet's pair cache, whose boxes touch (its filter keeps
    // them for pairs on layers that collide where one side can move). A body's box there spans
    // its step, a kinematic one's where it stands; one that travelled more than its own
    // thinness this step also gets the boxes its whole step met.
    candidates.clear();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int k = 0; k < pairs.size(); ++k) {
        const btBroadphasePair& pair = pairs[k];
        addCandidate(slotOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)),
                     slotOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)));
    }
    for (std::uint32_t i : movers) {
        const Slot& m = slots[i];
        const btVector3& now = m.object->getWorldTransform().getOrigin();
        if (now.distance2(m.prevPose.getOrigin()) <= 0.25f * m.thinnest * m.thinnest) continue;
        btVector3 lo, hi, lo0, hi0;
        m.btShape->getAabb(m.object->getWorldTransform(), lo, hi);
        m.btShape->getAabb(m.prevPose, lo0, hi0);
        lo.setMin(lo0);
        hi.setMax(hi0);
        collectInBox(lo, hi, found);
        for (const btCollisionObject* o : found) {
            const std::uint32_t j = slotOf(o);
            if (j == i) continue;
            if (!layers.collides(m.layer, slots[j].layer)) continue;
            if (!boxMeets(o, lo, hi)) continue;
            addCandidate(i, j);
        }
    }
    // Two movers find each other twice; sorting also gives the event order.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                 [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                     candidates.end());

    nextOverlaps.clear();
    for (const Pair& p : candidates) {
        Slot& a = slots[p.a];
        Slot& b = slots[p.b];
        const bool was = std::binary_search(overlaps.begin(), overlaps.end(), p);
        bool now = was;
        if (a.dirty || b.dirty) now = exactOverlap(a, b) || (!was && sweptOverlap(a, b));
        if (now) nextOverlaps.push_back(p);
    }

    events.clear();
    auto emit = [this](TriggerPhase phase, const Pair& p) {
        const bool aIsTrigger = slots[p.a].trigger;
        events.push_back(
            TriggerEvent{phase, idOf(aIsTrigger ? p.a : p.b), idOf(aIsTrigger ? p.b : p.a)});
    };
    auto was = overlaps.begin();
    auto now = nextOverlaps.begin();
    while (was != overlaps.end() || now != nextOverlaps.end()) {
        if (now == nextOverlaps.end() || (was != overlaps.end() && was->key < now->key)) {
            emit(TriggerPhase::Leave, *was++);
        } else if (was == overlaps.end() || now->key < was->key) {
            emit(TriggerPhase::Enter, *now++);
        } else {
            emit(TriggerPhase::Stay, *now++);
            ++was;
        }
    }
    std::swap(overlaps, nextOverlaps);

    for (std::uint32_t i : movers) slots[i].prevPose = slots[i].object->getWorldTransform();
    for (std::uint32_t i : dirtyList) slots[i].dirty = false;
    dirtyList.clear();
}

}  // namespace hs
