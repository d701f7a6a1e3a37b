#include "platform/physics/shape_distance.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>

namespace hs {

btScalar segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                          const btVector3& q2) {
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

btScalar pointBoxDistance2(const btVector3& p, const btVector3& half) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar e = btFabs(p[i]) - half[i];
        if (e > 0) d2 += e * e;
    }
    return d2;
}

// The distance along the segment is a convex piecewise quadratic whose pieces end where the
// segment crosses a face plane; the least of each piece's minimum is the answer, exactly.
btScalar segmentBoxDistance2(const btVector3& p, const btVector3& q, const btVector3& half,
                             btScalar* at) {
    const btVector3 d = q - p;
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) continue;
        for (const btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - p[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            int k = n++;  // kept in order as they come
            for (; k > 1 && cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
            cuts[k] = t;
        }
    }
    cuts[n++] = 1;
    btScalar best = pointBoxDistance2(p, half), bestAt = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        if (!(t1 > t0)) continue;
        const btVector3 mid = p + d * (0.5f * (t0 + t1));
        // Over this piece each axis is either within its slab or beyond one face throughout.
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar a;
            if (mid[i] > half[i]) a = p[i] - half[i];
            else if (mid[i] < -half[i]) a = p[i] + half[i];
            else continue;
            num += a * d[i];
            den += d[i] * d[i];
        }
        const btScalar t = den > 0 ? btClamped(-num / den, t0, t1) : t0;
        const btScalar d2 = pointBoxDistance2(p + d * t, half);
        if (d2 < best) {
            best = d2;
            bestAt = t;
        }
    }
    if (at) *at = bestAt;
    return best;
}

namespace {

// The gap between the rounded shapes with the capsule's core segment at pq (box frame), the
// box's normal towards the capsule and the nearest point of the box's surface; false when the
// cores meet, where there is no one normal.
bool capsuleBoxGap(const btVector3& p, const btVector3& q, const btVector3& half,
                   btScalar reach, btScalar boxMargin, btScalar& gap, btVector3& normal,
                   btVector3& onBox) {
    btScalar t = 0;
    segmentBoxDistance2(p, q, half, &t);
    const btVector3 s = p + (q - p) * t;
    const btVector3 b(btClamped(s.x(), -half.x(), half.x()), btClamped(s.y(), -half.y(), half.y()),
                      btClamped(s.z(), -half.z(), half.z()));
    const btVector3 d = s - b;
    const btScalar core = d.length();
    if (!(core > btScalar(1e-4))) return false;
    normal = d / core;
    onBox = b + normal * boxMargin;
    gap = core - reach;
    return true;
}

}  // namespace

CastAnswer castCapsuleAgainstBox(const btCapsuleShape& capsule, const btTransform& from,
                                 const btVector3& travel, const btBoxShape& box,
                                 const btTransform& boxPose, CapsuleBoxTouch& touch) {
    // Bullet's cast stops within this gap of the surface, and gives up after these many steps.
    constexpr btScalar kClose = 0.001f;
    constexpr int kMostSteps = 64;
    const btVector3 axis = from.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    // Everything in the box's frame; the box stands still, so the capsule nears it at -v.
    const btVector3 p0 = boxPose.invXform(from.getOrigin() - axis);
    const btVector3 q0 = boxPose.invXform(from.getOrigin() + axis);
    const btVector3 v = travel * boxPose.getBasis();
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar boxMargin = box.getMargin();
    const btScalar reach = capsule.getMargin() + boxMargin;

    btScalar gap = 0;
    btVector3 normal, onBox;
    if (!capsuleBoxGap(p0, q0, half, reach, boxMargin, gap, normal, onBox)) return CastAnswer::Unsure;
    btScalar lambda = 0;
    if (-v.dot(normal) <= SIMD_EPSILON) return CastAnswer::Miss;
    for (int steps = 0; gap > kClose; ++steps) {
        const btScalar speed = -v.dot(normal);
        if (steps == kMostSteps || speed <= SIMD_EPSILON) return CastAnswer::Miss;
        const btScalar next = lambda + gap / speed;
        if (next > 1 || next < 0 || next <= lambda) return CastAnswer::Miss;
        lambda = next;
        const btVector3 shift = v * lambda;
        if (!capsuleBoxGap(p0 + shift, q0 + shift, half, reach, boxMargin, gap, normal, onBox))
            return CastAnswer::Unsure;
    }
    touch.fraction = lambda;
    touch.normal = boxPose.getBasis() * normal;
    touch.point = boxPose * onBox;
    return CastAnswer::Touch;
}

}  // namespace hs
