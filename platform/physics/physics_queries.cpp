// Ray casts and sphere overlaps of PhysicsWorld. Bullet's broadphase finds the candidates; the
// boxes, spheres and capsules are then tested exactly here (so a wall 5 away is hit at 5, not
// at GJK's 4.9999), and triangle meshes through Bullet's exact triangle tests.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world_impl.h"

namespace hs {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The ray direction is unit length and a pose is taken as rotation and offset only, so a t found
// in the shape's space is also the distance in the world.
struct LocalHit {
    float t = kInf;
    btVector3 normal{0, 0, 0};  // in the shape's space
};

// The part [t0, t1] of the ray inside the box [lo, hi]; false when it misses.
bool clipToBox(const btVector3& o, const btVector3& d, const btVector3& lo, const btVector3& hi,
               float& t0, float& t1) {
    // Each axis narrows the caller's t0 and t1, so they must hold the wanted range beforehand.
    // With o.x 0, d.x 1 and a box from 4 to 6 on x, a range of [0, 10] becomes [4, 6].
    for (int k = 0; k < 3; ++k) {
        // A ray all but parallel to this pair of faces never crosses them usefully: it is between
        // them for its whole length or misses. Dividing here could give 0/0, a NaN that the
        // comparisons below would let through.
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        float a = (lo[k] - o[k]) / d[k];
        float b = (hi[k] - o[k]) / d[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Rays starting inside a solid shape do not hit it, as with the look ray from inside the player.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& h, LocalHit& hit) {
    // Unlike in clipToBox, enter starts at minus infinity, so an origin inside the box leaves it
    // negative and the last test rejects the hit.
    float enter = -kInf, exit = kInf;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < -h[k] || o[k] > h[k]) return false;
            continue;
        }
        float a = (-h[k] - o[k]) / d[k];
        float b = (h[k] - o[k]) / d[k];
        if (a > b) std::swap(a, b);
        // The face entered last is the one the ray hits, so its axis gives the normal. With h.x 1,
        // o.x -6 and d.x 1, x gives 5 and 7: the hit is at 5 with normal -1 on x.
        if (a > enter) {
            enter = a;
            axis = k;
        }
        exit = std::min(exit, b);
    }
    // The axis stays -1 when each component of d counts as zero. An origin exactly on a face the
    // ray enters gives 0, which is still a hit.
    if (axis < 0 || enter > exit || enter < 0.0f) return false;
    hit.t = enter;
    hit.normal.setZero();
    hit.normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// Entry of a ray starting outside the sphere.
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float& t) {
    // Solves the quadratic with a leading coefficient of 1, so d must be unit length. From 5 in
    // front of a sphere of radius 1, b is -5, cc 24 and disc 1, giving t = 5 - 1 = 4.
    const btVector3 oc = o - c;
    const float b = oc.dot(d);
    const float cc = oc.length2() - r * r;
    if (cc < 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // A negative t means the sphere lies behind the origin. t has been written by then, so callers
    // must go by the result alone.
    return t >= 0.0f;
}

// The capsule stands on its local Y axis; hh is half its core segment, without the caps. The side
// and both caps are tried and the nearest valid entry is kept.
bool rayCapsule(const btVector3& o, const btVector3& d, float r, float hh, LocalHit& hit) {
    // The point of the core nearest to the origin tells whether the ray starts inside, which must
    // be ruled out before the side and the caps are tried apart.
    const float y = std::clamp(o.y(), -hh, hh);
    if (o.distance2(btVector3(0, y, 0)) < r * r) return false;
    float best = kInf;
    btVector3 normal(0, 0, 0);
    // The side is a circle test in the XZ plane, where d is usually shorter than 1, so a stays in
    // the quadratic. A vertical ray has no XZ part and can only enter through a cap.
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > 1e-12f) {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const btVector3 p = o + d * t;
            // The quadratic describes an endless cylinder; only the stretch between the cap
            // centres belongs to the capsule.
            if (t >= 0.0f && std::fabs(p.y()) <= hh) {
                best = t;
                normal = btVector3(p.x(), 0, p.z()) / r;
            }
        }
    }
    for (float cy : {hh, -hh}) {
        const btVector3 c(0, cy, 0);
        float t;
        if (raySphere(o, d, c, r, t) && t < best) {
            const btVector3 p = o + d * t;
            // Only the outer half of each cap sphere is surface. With r and hh 0.5, a level ray at
            // height 0.8 through the axis is refused by the side, as 0.8 > 0.5, and accepted here
            // by the top cap.
            if ((cy > 0.0f && p.y() >= hh) || (cy < 0.0f && p.y() <= -hh)) {
                best = t;
                normal = (p - c) / r;
            }
        }
    }
    if (best == kInf) return false;
    hit.t = best;
    hit.normal = normal;
    return true;
}

btVector3 closestOnSegment(const btVector3& p, float hh) {
    return btVector3(0, std::clamp(p.y(), -hh, hh), 0);
}

// Closest point of a triangle to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 closestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
    // The corners and edges are ruled out in turn, and each later test relies on the earlier ones
    // having failed, so their order matters.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the fraction places p's projection on that edge: d1
    // = 1 and d3 = -3 give a quarter of the way from a to b.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the triangle, and va, vb and vc are the weights of a, b and c before being
    // scaled to add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct SphereTriangleTest : btTriangleCallback {
    SphereTriangleTest(const btVector3& c, float r) : c(c), r2(r * r) {}
    void processTriangle(btVector3* t, int, int) override {
        // processTriangle cannot tell Bullet to stop, so after the first hit the remaining
        // triangles just skip the distance work. The strict comparison means that merely touching
        // is no overlap.
        if (!hit && closestOnTriangle(c, t[0], t[1], t[2]).distance2(c) < r2) hit = true;
    }
    btVector3 c;
    float r2;
    bool hit = false;
};

bool sphereTouches(const btCollisionObject& object, const btVector3& center, float radius) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    // Bringing the centre into the shape's space lets each case work with an unrotated shape at
    // the origin; the radius is unchanged, as the pose does not scale.
    const btVector3 local = pose.invXform(center);
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            // Growing the shape by the query radius leaves a point test: radii 0.5 and 1 make 1.5,
            // so centres 1.4 apart overlap (1.96 < 2.25).
            const float r = static_cast<const btSphereShape*>(shape)->getRadius() + radius;
            return local.length2() < r * r;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Clamping gives the box point nearest to the centre. A centre inside the box clamps
            // to itself, so the distance is 0 and the overlap holds.
            const btVector3 q(std::clamp(local.x(), -h.x(), h.x()),
                              std::clamp(local.y(), -h.y(), h.y()),
                              std::clamp(local.z(), -h.z(), h.z()));
            return q.distance2(local) < radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(shape);
            const float r = cap->getRadius() + radius;
            return closestOnSegment(local, cap->getHalfHeight()).distance2(local) < r * r;
        }
        case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            SphereTriangleTest test(local, radius);
            const btVector3 e(radius, radius, radius);
            // The box around the sphere only picks the triangles worth testing; SphereTriangleTest
            // decides.
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&test, local - e,
                                                                           local + e);
            return test.hit;
        }
        default:
            return false;
    }
}

// Walks the broadphase along the ray and keeps the nearest exact hit.
struct NearestRayHit : btBroadphaseRayCallback {
    // length is how far the broadphase walks, while limit is the distance a hit must beat and
    // shrinks with each nearer one.
    NearestRayHit(const PhysicsWorld::Impl& world, const btVector3& o, const btVector3& d,
                  float length, float limit, std::uint32_t mask)
        : world(world), o(o), d(d), limit(limit), mask(mask) {
        for (int k = 0; k < 3; ++k) {
            // Bullet's tree walk reads these base fields, so they must be filled before rayTest. A
            // zero component gets a huge inverse in place of a division by zero.
            m_rayDirectionInverse[k] = d[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsWorld::Impl::Slot& s = world.slots[PhysicsWorld::Impl::slotOf(object)];
        if (((mask >> s.layer) & 1u) == 0) return true;
        if (s.trigger && !world.queriesHitTriggers) return true;
        float t;
        btVector3 normal;
        // limit starts at the ray's maximum distance, so a hit exactly there is not reported, and
        // of equal hits the first one met stays. Candidates do not come in order of distance, so
        // the walk goes on after a hit.
        if (hitShape(*object, t, normal) && t < limit) {
            limit = t;
            best = PhysicsWorld::Impl::slotOf(object);
            bestNormal = normal;
        }
        return true;
    }

    bool hitShape(const btCollisionObject& object, float& t, btVector3& normal) const {
        const btCollisionShape* shape = object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        const btVector3 lo = pose.invXform(o);
        // The transpose of a rotation is its inverse. A direction takes no offset and keeps its
        // length, which raySphere depends on.
        const btVector3 ld = pose.getBasis().transpose() * d;
        LocalHit hit;
        bool ok = false;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                ok = rayBox(lo, ld,
                            static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), hit);
                break;
            case SPHERE_SHAPE_PROXYTYPE: {
                const float r = static_cast<const btSphereShape*>(shape)->getRadius();
                ok = raySphere(lo, ld, btVector3(0, 0, 0), r, hit.t);
                if (ok) hit.normal = (lo + ld * hit.t) / r;
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* cap = static_cast<const btCapsuleShape*>(shape);
                ok = rayCapsule(lo, ld, cap->getRadius(), cap->getHalfHeight(), hit);
                break;
            }
            case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE:
                // The mesh test works in world space throughout, so it skips the conversion of the
                // normal below.
                return hitMesh(object, t, normal);
            default:
                return false;
        }
        if (!ok) return false;
        t = hit.t;
        normal = pose.getBasis() * hit.normal;
        return true;
    }

    // Bullet's triangle ray test is exact, but its fraction is relative to the segment given:
    // keep the segment to the part of the ray inside the mesh's box.
    bool hitMesh(const btCollisionObject& object, float& t, btVector3& normal) const {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        // Widened a little, as a flat mesh has a flat box.
        lo -= btVector3(0.01f, 0.01f, 0.01f);
        hi += btVector3(0.01f, 0.01f, 0.01f);
        // A nearer hit already found shortens the segment, so a mesh wholly behind it is dropped
        // by the clip.
        float t0 = 0.0f, t1 = std::min(limit, m_lambda_max);
        if (!clipToBox(o, d, lo, hi, t0, t1)) return false;
        const btVector3 from = o + d * t0, to = o + d * t1;
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        btCollisionWorld::rayTestSingle(
            btTransform(btMatrix3x3::getIdentity(), from),
            btTransform(btMatrix3x3::getIdentity(), to), const_cast<btCollisionObject*>(&object),
            object.getCollisionShape(), object.getWorldTransform(), result);
        if (!result.hasHit()) return false;
        // The fraction covers only the clipped part: with t0 3, t1 7 and a fraction of 0.5, the
        // hit is at 3 + 0.5 * 4 = 5.
        t = t0 + result.m_closestHitFraction * (t1 - t0);
        normal = result.m_hitNormalWorld.normalized();
        // A triangle can be hit from either side; the normal is turned to face against the ray.
        if (normal.dot(d) > 0.0f) normal = -normal;
        return true;
    }

    const PhysicsWorld::Impl& world;
    btVector3 o, d;
    float limit;
    std::uint32_t mask;
    std::uint32_t best = UINT32_MAX;
    btVector3 bestNormal{0, 0, 0};
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) const {
    Impl& m = *impl_;
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return std::nullopt;
    const btVector3 o = toBt(origin);
    const btVector3 d = toBt(direction / len);

    // The broadphase walks a finite segment: cut the ray where it leaves every collider's box.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (const btDbvt& set : m.broadphase.m_sets) {
        if (!set.m_root) continue;
        lo.setMin(set.m_root->volume.Mins());
        hi.setMax(set.m_root->volume.Maxs());
        any = true;
    }
    // Widened a little: a flat mesh alone has a flat box.
    lo -= btVector3(0.01f, 0.01f, 0.01f);
    hi += btVector3(0.01f, 0.01f, 0.01f);
    Impl::RayMemo& memo = m.rayMemo;
    // The last ray is answered from the memo when each input matches and no collider has been
    // removed since; touchMemos clears it for other changes. A remembered miss counts too, as an
    // empty hit.
    if (memo.valid && memo.removals == m.removals && memo.origin == o && memo.direction == d &&
        memo.maxDistance == maxDistance && memo.layerMask == layerMask &&
        memo.hitTriggers == m.queriesHitTriggers)
        return memo.hit;
    // Filled in as a miss over the whole distance before the cast, so the early returns below
    // leave a correct memo behind.
    memo.valid = true;
    memo.origin = o;
    memo.direction = d;
    memo.maxDistance = maxDistance;
    memo.length = maxDistance;
    memo.layerMask = layerMask;
    memo.hitTriggers = m.queriesHitTriggers;
    memo.removals = m.removals;
    memo.hit.reset();

    float t0 = 0.0f, t1 = maxDistance;
    if (!any || !clipToBox(o, d, lo, hi, t0, t1)) return std::nullopt;

    NearestRayHit nearest(m, o, d, t1, maxDistance, layerMask);
    m.broadphase.rayTest(o, o + d * t1, nearest);
    if (nearest.best == UINT32_MAX) return std::nullopt;
    RayHit hit;
    hit.distance = nearest.limit;
    hit.point = origin + (direction / len) * nearest.limit;
    hit.normal = toVec3(nearest.bestNormal);
    hit.collider = m.idOf(nearest.best);
    // Once something is hit, changes beyond it cannot alter the answer, so only this much of the
    // ray needs watching.
    memo.length = hit.distance;
    memo.hit = hit;
    return hit;
}

// The pose is passed in because a move matters at both ends: the trigger pass calls this with the
// old pose and, for some bodies, the new one.
void PhysicsWorld::Impl::touchMemos(const btCollisionObject& o, const btTransform& pose) const {
    if (!rayMemo.valid && !sphereMemo.valid) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(pose, lo, hi);
    touchMemos(lo, hi);
}

void PhysicsWorld::Impl::touchMemos(const btVector3& lo, const btVector3& hi) const {
    if (sphereMemo.valid && TestAabbAgainstAabb2(lo, hi, sphereMemo.lo, sphereMemo.hi))
        sphereMemo.valid = false;
    if (!rayMemo.valid) return;
    const btVector3 slack(0.01f, 0.01f, 0.01f);
    // With a hit remembered at 5, a box starting at 8 leaves the memo alone, while one across the
    // ray at 3 drops it. Meeting the box is enough, even if the shape itself would be missed.
    float t0 = 0.0f, t1 = rayMemo.length;
    if (clipToBox(rayMemo.origin, rayMemo.direction, lo - slack, hi + slack, t0, t1))
        rayMemo.valid = false;
}

void PhysicsWorld::overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                 std::vector<ColliderId>& out) const {
    Impl& m = *impl_;
    out.clear();
    if (!(radius > 0.0f)) return;
    const btVector3 c = toBt(center);
    const btVector3 e(radius, radius, radius);
    Impl::SphereMemo& memo = m.sphereMemo;
    // The trigger setting is not part of this key, unlike the ray's, because sphere queries leave
    // triggers out regardless.
    if (memo.valid && memo.removals == m.removals && memo.center == c && memo.radius == radius &&
        memo.layerMask == layerMask) {
        out.assign(memo.found.begin(), memo.found.end());
        return;
    }
    // m.found is scratch space that the trigger pass uses as well, so the result is copied out as
    // ids.
    m.collectInBox(c - e, c + e, m.found);
    std::erase_if(m.found, [&](const btCollisionObject* object) {
        const Impl::Slot& s = m.slots[Impl::slotOf(object)];
        // The cheap flag and layer tests come first, so the exact shape test runs only for
        // colliders that could be returned.
        return s.trigger || ((layerMask >> s.layer) & 1u) == 0 ||
               !sphereTouches(*object, c, radius);
    });
    // Sorting by each slot's order keeps the result independent of how the broadphase happened to
    // list the candidates.
    std::sort(m.found.begin(), m.found.end(),
              [&](const btCollisionObject* x, const btCollisionObject* y) {
                  return m.slots[Impl::slotOf(x)].order < m.slots[Impl::slotOf(y)].order;
              });
    for (const btCollisionObject* object : m.found) out.push_back(m.idOf(Impl::slotOf(object)));
    // Kept until a collider within reach of the sphere's box moves, changes or any goes.
    const btVector3 slack(0.01f, 0.01f, 0.01f);
    memo.valid = true;
    memo.lo = c - e - slack;
    memo.hi = c + e + slack;
    memo.center = c;
    memo.radius = radius;
    memo.layerMask = layerMask;
    memo.removals = m.removals;
    memo.found.assign(out.begin(), out.end());
}

}  // namespace hs
