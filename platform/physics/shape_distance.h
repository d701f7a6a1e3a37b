#pragma once
// Distances between the cores of round shapes and boxes, and the time a capsule moving in a
// straight line first touches a box, worked out directly instead of through Bullet's general
// convex tests. A box here is Bullet's: its core (the box shrunk by its margin) grown by the
// margin, so its edges and corners are rounded by the margin.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btBoxShape;
class btCapsuleShape;

namespace hs {

/// Squared distance between the segments p1q1 and p2q2 (either may be a point).
btScalar segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                          const btVector3& q2);

/// Squared distance from a point to the box [-half, half], both in the box's frame.
btScalar pointBoxDistance2(const btVector3& p, const btVector3& half);

/// Squared distance from the segment pq to the box [-half, half], all in the box's frame; `at`,
/// when given, gets the place along the segment (0 at p, 1 at q) of a nearest point.
btScalar segmentBoxDistance2(const btVector3& p, const btVector3& q, const btVector3& half,
                             btScalar* at = nullptr);

/// Where a cast of a capsule against a box first touches: the fraction of the way, the box's
/// normal there (towards the capsule) and the touch on the box's surface, in world space.
struct CapsuleBoxTouch {
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

enum class CastAnswer { Miss, Touch, Unsure };

/// Casts `capsule` at `from` (not turning) by `travel` against `box` at `boxPose`, as Bullet's
/// continuous convex cast does: it advances while the gap between the shapes is more than a
/// millimetre, each time by the gap over the speed towards the box, and reports nothing when
/// the capsule moves away from the box or past the end of the cast. Unsure when the capsule's
/// core starts inside the box's core, where only Bullet's penetration test can tell.
CastAnswer castCapsuleAgainstBox(const btCapsuleShape& capsule, const btTransform& from,
                                 const btVector3& travel, const btBoxShape& box,
                                 const btTransform& boxPose, CapsuleBoxTouch& touch);

}  // namespace hs
