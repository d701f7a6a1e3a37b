// A capsule walker written straight on Bullet, the yardstick for the engine's character mover:
// a depenetration probe against the floor, then sweeps up (the step lift), across (sliding along
// what it meets, three times at most) and down (to the ground).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace hs::bench {

// Moves a capsule through a Bullet world by convex sweeps instead of letting the solver push it.
// Each move carries a working centre through the up, sideways and down sweeps and writes it to the
// body only at the end. The grounded flag from one move decides whether the next may climb a step,
// so moves depend on their order.
struct RawWalker {
    RawWalker(float radius, float height, float skin, float stepOffset)
        : shape(radius, height - 2 * radius), sweepShape(radius + skin, height - 2 * radius),
          stepOffset(stepOffset) {
        // Bullet keeps only a pointer to the shape, so the walker must stay at the address where
        // it was built.
        body.setCollisionShape(&shape);
        body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        probe.setCollisionShape(&sweepShape);
    }

    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        Sweep(const btVector3& a, const btVector3& b, const btCollisionObject* self)
            : ClosestConvexResultCallback(a, b), self(self) {}
        // Replaces Bullet's group and mask test: the body would otherwise block its own sweep, and
        // triggers have no contact response.
        bool needsCollision(btBroadphaseProxy* p) const override {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            return o != self && o->hasContactResponse();
        }
        const btCollisionObject* self;
    };

    struct Deepest : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            depth = std::min(depth, cp.getDistance());
            return 0;
        }
        float depth = 0;
    };

    float sweepTo(btCollisionWorld& world, btVector3& c, const btVector3& delta, btVector3* normal) {
        const float len = delta.length();
        if (len < 1e-5f) return 1.0f;
        Sweep s(c, c + delta, &body);
        world.convexSweepTest(&sweepShape, btTransform(btQuaternion::getIdentity(), c),
                              btTransform(btQuaternion::getIdentity(), c + delta), s);
        // Stops 0.001 units short of the hit so the next sweep doesn't start touching: over a
        // length of 0.1, a hit at 0.5 gives 0.49.
        const float f = s.hasHit() ? std::max(s.m_closestHitFraction - 1e-3f / len, 0.0f) : 1.0f;
        c += delta * f;
        if (normal) *normal = s.hasHit() ? s.m_hitNormalWorld : btVector3(0, 0, 0);
        return s.hasHit() ? f : 1.0f;
    }

    // `floor` is what the depenetration probe tests against, as the engine's mover tests the
    // solid objects right under it.
    void move(btCollisionWorld& world, btCollisionObject* floor, btVector3 d) {
        btVector3 c = body.getWorldTransform().getOrigin();
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        Deepest deepest;
        world.contactPairTest(&probe, floor, deepest);
        const float lift = grounded ? stepOffset : 0.0f;
        const float up = std::max(d.y(), 0.0f) + lift;
        sweepTo(world, c, btVector3(0, up, 0), nullptr);
        btVector3 side(d.x(), 0, d.z());
        for (int i = 0; i < 3 && side.length2() > 1e-10f; ++i) {
            btVector3 n;
            const float f = sweepTo(world, c, side, &n);
            if (f >= 1.0f) break;
            side *= 1.0f - f;
            n.setY(0);
            if (n.length2() < 1e-6f) break;
            n.normalize();
            // Drops the part heading into the wall: a remainder of (0.04, 0, 0.03) against normal
            // (-1, 0, 0) becomes (0, 0, 0.03).
            side -= n * side.dot(n);
        }
        btVector3 n;
        const float down = lift + std::max(-d.y(), 0.0f);
        // A sweep too short to run returns 1 and leaves n unset, so the fraction must be tested
        // first. The 0.7 limit accepts slopes up to about 45 degrees.
        grounded = sweepTo(world, c, btVector3(0, -down, 0), &n) < 1.0f && n.y() > 0.7f;
        body.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        world.updateSingleAabb(&body);
    }

    btCapsuleShape shape;
    btCapsuleShape sweepShape;
    btCollisionObject body;
    btCollisionObject probe;
    float stepOffset;
    bool grounded = false;
};

}  // namespace hs::bench
