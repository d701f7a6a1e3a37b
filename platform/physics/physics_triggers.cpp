// The trigger pass of PhysicsWorld: after each step, which trigger volumes overlap which
// colliders, and the enter, stay and leave events that follow from the last step's overlaps.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/shape_distance.h"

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

// A box as Bullet tests it: its core (the box shrunk by its margin) grown by the margin, so its
// edges and corners are rounded by the margin. `frame` is the box's pose, `half` the core's.
struct RoundedBox {
    const btTransform* frame;
    btVector3 half;
    btScalar margin;
};

bool boxShape(const btCollisionObject& o, RoundedBox& box) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto* b = static_cast<const btBoxShape*>(shape);
    box.frame = &o.getWorldTransform();
    box.half = b->getHalfExtentsWithoutMargin();
    box.margin = b->getMargin();
    return true;
}

// Whether two boxes are apart along some axis of either box or a cross of two of their axes:
// then no part of them meets (their rounded forms lie within them).
bool boxesApart(const RoundedBox& a, const RoundedBox& b) {
    const btVector3 ha = a.half + btVector3(a.margin, a.margin, a.margin);
    const btVector3 hb = b.half + btVector3(b.margin, b.margin, b.margin);
    const btMatrix3x3& ra = a.frame->getBasis();
    // b's axes and centre in a's frame.
    const btMatrix3x3 r = ra.transposeTimes(b.frame->getBasis());
    const btVector3 t = a.frame->invXform(b.frame->getOrigin());
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = btFabs(r[i][j]) + btScalar(1e-6);
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (btFabs(t[i]) > ha[i] + rb) return true;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar rA = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const btScalar proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (btFabs(proj) > rA + hb[j]) return true;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar rA = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const btScalar rB = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const btScalar proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (btFabs(proj) > rA + rB) return true;
        }
    }
    return false;
}

// Whether the centre of `b` (a point of its core) lies within the rounded box `a`.
bool holdsCentre(const RoundedBox& a, const RoundedBox& b) {
    return pointBoxDistance2(a.frame->invXform(b.frame->getOrigin()), a.half) < a.margin * a.margin;
}

bool sweeps(Motion m) {
    return m == Motion::Dynamic || m == Motion::Character;
}

}  // namespace

bool PhysicsWorld::Impl::exactOverlap(Slot& a, Slot& b) {
    // Spheres and capsules (the characters' and chasers' volumes) meet when their core segments
    // come nearer than their radii together.
    btVector3 pa, qa, pb, qb;
    btScalar ra = 0, rb = 0;
    const bool roundA = roundShape(*a.object, pa, qa, ra);
    const bool roundB = roundShape(*b.object, pb, qb, rb);
    if (roundA && roundB) return segmentDistance2(pa, qa, pb, qb) < (ra + rb) * (ra + rb);
    // A box and a round shape (a zone and a character, mostly) meet when the round core comes
    // nearer the box's core than their margins together: the same answer Bullet's convex
    // distance gives, worked out directly.
    RoundedBox ba, bb;
    const bool boxA = boxShape(*a.object, ba);
    const bool boxB = boxShape(*b.object, bb);
    if ((boxA && roundB) || (roundA && boxB)) {
        const RoundedBox& box = boxA ? ba : bb;
        const btVector3 p = box.frame->invXform(boxA ? pb : pa);
        const btVector3 q = box.frame->invXform(boxA ? qb : qa);
        const btScalar reach = box.margin + (boxA ? rb : ra);
        return segmentBoxDistance2(p, q, box.half) < reach * reach;
    }
    if (boxA && boxB) {
        // Two boxes: apart along an axis, or one's centre within the other, settle nearly every
        // pair; what is left (near an edge or a corner) goes to the general test below.
        if (boxesApart(ba, bb)) return false;
        if (holdsCentre(ba, bb) || holdsCentre(bb, ba)) return true;
    }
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
    // Whatever it turns on the way, the mover stays within its bounding sphere about its path:
    // the other's box apart from the box of that, the sweep cannot touch it.
    btVector3 centre;
    btScalar radius;
    mover.btShape->getBoundingSphere(centre, radius);
    const btVector3 p = from * centre, q = to * centre;
    btVector3 lo = p, hi = p;
    lo.setMin(q);
    hi.setMax(q);
    const btVector3 reach(radius, radius, radius);
    if (!boxMeets(other.object.get(), lo - reach, hi + reach)) return false;
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(mover.btShape.get()),
                                        from, to, other.object.get(), other.btShape.get(), otherNow,
                                        result, 0.0f);
    return result.hasHit();
}

void PhysicsWorld::Impl::addCandidate(std::uint32_t i, std::uint32_t j) {
    Pair p;
    if (triggerPair(i, j, p)) candidates.push_back(p);
}

void PhysicsWorld::Impl::runTriggerPass(bool stepped) {
    for (std::uint32_t i : movers) {
        const Slot& s = slots[i];
        if (s.object->getWorldTransform() == s.prevPose) continue;
        // A body the step moved: the last ray may have met it where it was.
        touchMemos(*s.object, s.prevPose);
        if (s.dirty) touchMemos(*s.object, s.object->getWorldTransform());
        else markDirty(i);
    }
    // Without a step the broadphase has not seen what moved since.
    if (!stepped) broadphase.calculateOverlappingPairs(&dispatcher);

    // Candidates: the trigger pairs in Bullet's pair cache, whose boxes touch (its filter keeps
    // them for pairs on layers that collide where one side can move). A body's box there spans
    // its step, a kinematic one's where it stands; one that travelled more than its own
    // thinness this step also gets the boxes its whole step met.
#if defined(HS_DEBUG_CHECKS) || !defined(NDEBUG)
    {
        // The watched trigger pairs are the pair cache's own.
        candidates.clear();
        btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int k = 0; k < pairs.size(); ++k) {
            const btBroadphasePair& pair = pairs[k];
            addCandidate(slotOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)),
                         slotOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)));
        }
        std::sort(candidates.begin(), candidates.end());
        HS_ASSERT(candidates.size() == triggerPairs.size() &&
                      std::equal(candidates.begin(), candidates.end(), triggerPairs.begin(),
                                 [](const Pair& x, const Pair& y) {
                                     return x.key == y.key && x.a == y.a && x.b == y.b;
                                 }),
                  "the watched trigger pairs differ from the pair cache's");
    }
#endif
    candidates.assign(triggerPairs.begin(), triggerPairs.end());
    const std::size_t watched = candidates.size();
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
    // Two movers find each other twice; sorting also gives the event order. The watched pairs
    // come sorted.
    if (candidates.size() > watched) {
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                         candidates.end());
    }

    nextOverlaps.clear();
    auto last = overlaps.begin();  // both sorted: a walk along the last overlaps finds each
    for (const Pair& p : candidates) {
        Slot& a = slots[p.a];
        Slot& b = slots[p.b];
        while (last != overlaps.end() && last->key < p.key) ++last;
        const bool was = last != overlaps.end() && last->key == p.key;
        bool now = was;
        if (a.dirty || b.dirty) now = exactOverlap(a, b) || (!was && sweptOverlap(a, b));
        if (now) nextOverlaps.push_back(p);
    }

    events.clear();
    auto emit = [this](TriggerPhase phase, const Pair& p) {
        const bool aIsTrigger = slots[p.a].trigger;
        // Filled in place: a whole event built aside and copied in stalls on its fresh bytes.
        TriggerEvent& e = events.emplace_back();
        e.phase = phase;
        e.trigger = idOf(aIsTrigger ? p.a : p.b);
        e.other = idOf(aIsTrigger ? p.b : p.a);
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
