#include "platform/physics/shape_distance.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/math/random.h"

namespace hs {
namespace {

// The character mover's sweep shape: radius 0.58 (0.5 and the skin), 0.84 between the caps.
btCapsuleShape moverCapsule() {
    return btCapsuleShape(0.58f, 0.84f);
}

btBoxShape box(btVector3 half, btScalar margin = 0.04f) {
    btBoxShape b(half);
    b.setMargin(margin);
    return b;
}

// Bullet's own cast of the same capsule against the same box, as the mover's sweep used it.
struct BulletCast {
    bool hit = false;
    CapsuleBoxTouch touch;
};

BulletCast bulletCast(const btCapsuleShape& capsule, const btTransform& from, const btVector3& travel,
                      btBoxShape& shape, const btTransform& pose) {
    btCollisionObject object;
    object.setCollisionShape(&shape);
    object.setWorldTransform(pose);
    const btTransform to(from.getBasis(), from.getOrigin() + travel);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&capsule, from, to, &object, &shape, pose, result, 0.0f);
    BulletCast c;
    c.hit = result.hasHit();
    c.touch.fraction = result.m_closestHitFraction;
    c.touch.normal = result.m_hitNormalWorld;
    c.touch.point = result.m_hitPointWorld;
    return c;
}

// The engine's cast agrees with Bullet's: the same touch or none, the same place along the way
// to a tenth of a millimetre and the same normal; the touch point lies on the box and on the
// capsule's surface there (a flat contact has many such points, so that is what is compared).
void expectSameAsBullet(const btVector3& start, const btVector3& travel, const btVector3& half,
                        const btTransform& pose, const std::string& name) {
    const btCapsuleShape capsule = moverCapsule();
    btBoxShape shape = box(half);
    const btTransform from(btMatrix3x3::getIdentity(), start);
    CapsuleBoxTouch touch;
    const CastAnswer answer = castCapsuleAgainstBox(capsule, from, travel, shape, pose, touch);
    const BulletCast bullet = bulletCast(capsule, from, travel, shape, pose);
    ASSERT_NE(answer, CastAnswer::Unsure) << name;
    ASSERT_EQ(answer == CastAnswer::Touch, bullet.hit) << name;
    if (!bullet.hit) return;
    EXPECT_NEAR(touch.fraction * travel.length(), bullet.touch.fraction * travel.length(), 1e-4f)
        << name;
    EXPECT_GT(touch.normal.dot(bullet.touch.normal), 0.9999f) << name;
    // On the box's rounded surface: within its margin of the core.
    const btVector3 local = pose.invXform(touch.point);
    const btVector3 core = half - btVector3(0.04f, 0.04f, 0.04f);
    EXPECT_NEAR(std::sqrt(pointBoxDistance2(local, core)), 0.04f, 1e-4f) << name;
    // And within a millimetre of the capsule where the cast stopped.
    const btVector3 centre = start + travel * touch.fraction;
    const btVector3 up(0, capsule.getHalfHeight(), 0);
    btVector3 onAxis = touch.point;
    onAxis.setY(btClamped(onAxis.y(), centre.y() - up.y(), centre.y() + up.y()));
    onAxis.setX(centre.x());
    onAxis.setZ(centre.z());
    EXPECT_NEAR(touch.point.distance(onAxis), capsule.getRadius(), 1.5e-3f) << name;
}

struct CastCase {
    const char* name;
    btVector3 start;
    btVector3 travel;
    btVector3 half;
    btQuaternion turn;
    bool touches;
};

TEST(CapsuleBoxCast, agrees_with_bullets_cast_where_the_mover_meets_boxes) {
    const btQuaternion none = btQuaternion::getIdentity();
    const btQuaternion yaw(btVector3(0, 1, 0), 0.6f);
    const btQuaternion tilt(btVector3(1, 0.2f, 0).normalized(), 0.5f);
    // The box stands at the origin; the capsule's centre starts at `start`.
    const CastCase cases[] = {
        {"lands on the top", {0.3f, 1.6f, -0.2f}, {0, -0.6f, 0}, {5, 0.5f, 5}, none, true},
        {"falls short of the top", {0.3f, 2.2f, 0}, {0, -0.6f, 0}, {5, 0.5f, 5}, none, false},
        {"walks into a face", {0, 1.0f, -2.0f}, {0, 0, 0.8f}, {1, 1, 1}, none, true},
        {"walks away from a face", {0, 1.0f, -1.6f}, {0, 0, -0.8f}, {1, 1, 1}, none, false},
        {"slides along a face a little off it", {0, 1.0f, -1.582f}, {1.5f, 0, 0}, {1, 1, 1}, none, false},
        {"slants into a face", {-0.5f, 1.2f, -2.0f}, {0.6f, 0, 0.7f}, {1, 1, 1}, none, true},
        {"meets an upright edge", {-1.8f, 0.5f, -1.8f}, {0.7f, 0, 0.9f}, {1, 1, 1}, none, true},
        {"steps onto an edge from above", {-1.3f, 2.1f, 0}, {0.1f, -0.6f, 0}, {1, 1, 1}, none, true},
        {"meets a corner", {-1.5f, 2.5f, -1.5f}, {0.6f, -0.9f, 0.5f}, {1, 1, 1}, none, true},
        {"starts within a millimetre, moving in", {0, 1.0f, -1.6205f}, {0, 0, 0.3f}, {1, 1, 1}, none, true},
        {"walks into a turned box", {0, 0.8f, -2.5f}, {0.2f, 0, 1.2f}, {1, 1, 0.5f}, yaw, true},
        {"lands on a tilted slab", {0.2f, 2.2f, 0.1f}, {0.1f, -1.5f, 0}, {2, 0.3f, 2}, tilt, true},
        {"passes beside a tilted slab", {3.5f, 1.0f, -3}, {0, 0, 6}, {2, 0.3f, 2}, tilt, false},
        {"meets a thin board side on", {-1.2f, 0.9f, 0}, {0.9f, 0, 0}, {0.05f, 1, 1}, none, true},
    };
    for (const CastCase& c : cases) {
        const btTransform pose(c.turn, btVector3(0, 0, 0));
        expectSameAsBullet(c.start, c.travel, c.half, pose, c.name);
        CapsuleBoxTouch touch;
        const btCapsuleShape capsule = moverCapsule();
        const btBoxShape shape = box(c.half);
        EXPECT_EQ(castCapsuleAgainstBox(capsule, btTransform(btMatrix3x3::getIdentity(), c.start),
                                        c.travel, shape, pose, touch) == CastAnswer::Touch,
                  c.touches)
            << c.name;
    }
}

TEST(CapsuleBoxCast, agrees_with_bullets_cast_over_many_drawn_poses) {
    Random random(18);
    int touches = 0;
    for (int i = 0; i < 400; ++i) {
        const btVector3 half(random.range(0.1f, 3.0f), random.range(0.1f, 2.0f), random.range(0.1f, 3.0f));
        const btQuaternion turn(btVector3(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f),
                                          random.range(-1.0f, 1.0f)).normalized(),
                                random.range(0.0f, 3.0f));
        const btTransform pose(turn, btVector3(random.range(-0.5f, 0.5f), 0, random.range(-0.5f, 0.5f)));
        // Starting clear of the box, towards it and a little aside.
        btVector3 start(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        start = start.normalized() * (half.length() + 1.7f);
        const btVector3 aim(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        const btVector3 travel = (aim * half - start) * random.range(0.2f, 1.5f);
        expectSameAsBullet(start, travel, half, pose, std::string("pose ").append(std::to_string(i)));
        CapsuleBoxTouch touch;
        const btCapsuleShape capsule = moverCapsule();
        const btBoxShape shape = box(half);
        touches += castCapsuleAgainstBox(capsule, btTransform(btMatrix3x3::getIdentity(), start),
                                         travel, shape, pose, touch) == CastAnswer::Touch;
    }
    // Both kinds of answer are well represented.
    EXPECT_GT(touches, 100);
    EXPECT_LT(touches, 300);
}

TEST(CapsuleBoxCast, leaves_a_capsule_whose_core_is_inside_the_box_to_bullet) {
    const btCapsuleShape capsule = moverCapsule();
    const btBoxShape shape = box(btVector3(1, 1, 1));
    CapsuleBoxTouch touch;
    EXPECT_EQ(castCapsuleAgainstBox(capsule, btTransform(btMatrix3x3::getIdentity(), btVector3(0, 0.5f, 0)),
                                    btVector3(1, 0, 0), shape, btTransform::getIdentity(), touch),
              CastAnswer::Unsure);
}

}  // namespace
}  // namespace hs
