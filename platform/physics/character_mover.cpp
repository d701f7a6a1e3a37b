#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world_impl.h"

namespace hs {

namespace {

constexpr float kTiny = 1e-5f;
// Sweeps stop where the grown capsule touches; backing off a little more keeps float noise
// from starting the next sweep inside the surface.
constexpr float kBackoff = 1e-3f;
// Bullet's sweeps report a touch at the start within a millimetre of a surface; a slide keeps
// clear of the surface it slides along by more than that.
constexpr float kSurfaceGap = 2e-3f;
constexpr int kSlideIterations = 4;
constexpr int kMaxChunks = 8;

struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
    MoverSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self,
               const btVector3& lo, const btVector3& hi)
        : ClosestConvexResultCallback(from, to),
          self(self),
          dir((to - from).normalized()),
          lo(lo),
          hi(hi) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        // The floor the capsule hovers over is in the broadphase's grown box of every sweep
        // across it, but never in the swept box itself.
        if (!PhysicsWorld::Impl::boxMeets(o, lo, hi)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool worldNormal) override {
        const btVector3 n = worldNormal ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
        // Touching something it moves away from does not stop the capsule.
        if (n.dot(dir) >= 0.0f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, worldNormal);
    }

    const btCollisionObject* self;
    btVector3 dir, lo, hi;
};

struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};

struct DeepestContact : btCollisionWorld::ContactResultCallback {
    explicit DeepestContact(const btCollisionObject* probe) : probe(probe) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            // The normal points from the second object towards the first.
            push = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0.0f;
    }
    const btCollisionObject* probe;
    float depth = 0.0f;
    btVector3 push{0, 0, 0};
};

}  // namespace

struct CharacterMover::Hit {
    bool hit = false;
    std::uint32_t slot = 0;  // what was hit
    float distance = 0.0f;
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
};

CharacterMover::CharacterMover(PhysicsWorld& world, const CharacterSettings& settings,
                               Vec3 position)
    : world_(&world), settings_(settings), position_(position) {
    CharacterSettings& s = settings_;
    s.radius = std::max(s.radius, 0.01f);
    s.height = std::max(s.height, 2.0f * s.radius);
    s.skinWidth = std::clamp(s.skinWidth, 0.001f, 0.5f * s.radius);
    s.stepOffset = std::clamp(s.stepOffset, 0.0f, s.height);
    s.slopeLimit = std::clamp(s.slopeLimit, 0.0f, 90.0f);

    ColliderDesc desc;
    desc.shape = Shape::capsule(s.radius, s.height, s.center);
    desc.motion = Motion::Character;
    desc.layer = s.layer;
    desc.user = s.user;
    desc.userId = s.userId;
    desc.position = position;
    collider_ = world.createCollider(std::move(desc));

    sweepShape_ = std::make_unique<btCapsuleShape>(s.radius + s.skinWidth, s.height - 2 * s.radius);
    probe_ = std::make_unique<btCollisionObject>();
    probe_->setCollisionShape(sweepShape_.get());
    solids_.leaves.reserve(32);
}

CharacterMover::~CharacterMover() {
    world_->destroyCollider(collider_);
}

void CharacterMover::setPosition(Vec3 position) {
    position_ = position;
    rest_.resting = false;
    world_->setTransform(collider_, position, Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CharacterMover::setStepOffset(float stepOffset) {
    rest_.resting = false;
    settings_.stepOffset = std::clamp(stepOffset, 0.0f, settings_.height);
}

void CharacterMover::setSlopeLimit(float degrees) {
    rest_.resting = false;
    settings_.slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}

float CharacterMover::walkableY() const {
    return std::cos(glm::radians(settings_.slopeLimit)) - 1e-4f;
}

CharacterMover::Hit CharacterMover::sweep(const Vec3& from, const Vec3& delta) const {
    PhysicsWorld::Impl& w = *world_->impl_;
    const PhysicsWorld::Impl::Slot& self = w.slot(collider_);
    const btVector3 a = toBt(from), b = toBt(from + delta);
    btVector3 lo, hi, lo1, hi1;
    sweepShape_->getAabb(btTransform(btMatrix3x3::getIdentity(), a), lo, hi);
    sweepShape_->getAabb(btTransform(btMatrix3x3::getIdentity(), b), lo1, hi1);
    lo.setMin(lo1);
    hi.setMax(hi1);
    MoverSweep result(a, b, self.object.get(), lo, hi);
    result.m_collisionFilterGroup = static_cast<int>(1u << self.layer);
    result.m_collisionFilterMask = static_cast<int>(w.layers.mask(self.layer));
    const btTransform start(btMatrix3x3::getIdentity(), a), end(btMatrix3x3::getIdentity(), b);
    const PhysicsWorld::Impl::SweepBox box = PhysicsWorld::Impl::sweepBox(sweepShape_.get(), start, end);
    w.convexSweep(sweepShape_.get(), start, end, box, solidsWithin(box.volume), result);
    Hit hit;
    if (!result.hasHit()) return hit;
    hit.hit = true;
    hit.slot = PhysicsWorld::Impl::slotOf(result.m_hitCollisionObject);
    hit.distance = result.m_closestHitFraction * glm::length(delta);
    hit.normal = glm::normalize(toVec3(result.m_hitNormalWorld));
    hit.point = toVec3(result.m_hitPointWorld);
    return hit;
}

// The rounded bottom meets a step's edge with a steep contact normal; what counts is the
// surface under the contact. That surface lies beyond the contact as seen from the capsule's
// axis, whether the capsule is stepping onto an edge or hanging over one: a short ray there.
bool CharacterMover::standsOn(const Hit& hit, const Vec3& center) const {
    PhysicsWorld::Impl& w = *world_->impl_;
    const PhysicsWorld::Impl::Slot& self = w.slot(collider_);
    Vec3 outward(hit.point.x - center.x, 0.0f, hit.point.z - center.z);
    const float length = glm::length(outward);
    outward = length > 1e-4f ? outward * (0.02f / length) : Vec3(0.0f);
    const btVector3 from = toBt(hit.point + outward + Vec3(0.0f, 0.05f, 0.0f));
    const btVector3 to = from - btVector3(0.0f, 0.1f, 0.0f);
    SolidRay ray(from, to, self.object.get());
    ray.m_collisionFilterGroup = static_cast<int>(1u << self.layer);
    ray.m_collisionFilterMask = static_cast<int>(w.layers.mask(self.layer));
    w.world.rayTest(from, to, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= walkableY();
}

const std::vector<const btDbvtNode*>& CharacterMover::solidsWithin(const btDbvtAabbMm& box) const {
    Solids& near = solids_;
    const btVector3 lo(near.lo[0], near.lo[1], near.lo[2]), hi(near.hi[0], near.hi[1], near.hi[2]);
    if (near.valid && btDbvtVolume::FromMM(lo, hi).Contain(box)) return near.leaves;
    const PhysicsWorld::Impl& w = *world_->impl_;
    const btCollisionObject* self = w.slot(collider_).object.get();
    const btVector3 reach(near.reach, near.reach, near.reach);
    const btDbvtVolume gathered = btDbvtVolume::FromMM(box.Mins() - reach, box.Maxs() + reach);
    w.collectLeaves(gathered, near.leaves);
    // Neither sweeps nor the push out of what the capsule starts in look at these.
    std::erase_if(near.leaves, [self](const btDbvtNode* leaf) {
        const auto* o = static_cast<const btCollisionObject*>(
            static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
        return o == self || !o->hasContactResponse();
    });
    for (int i = 0; i < 3; ++i) {
        near.lo[i] = gathered.Mins()[i];
        near.hi[i] = gathered.Maxs()[i];
    }
    near.valid = true;
    return near.leaves;
}

// Starting inside something (spawned there, or a door swung into it): push out along the
// deepest contact until the grown capsule is clear, a few times for corners.
void CharacterMover::depenetrate(Vec3& center) {
    PhysicsWorld::Impl& w = *world_->impl_;
    const PhysicsWorld::Impl::Slot& self = w.slot(collider_);
    for (int iteration = 0; iteration < 4; ++iteration) {
        probe_->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), toBt(center)));
        btVector3 lo, hi;
        sweepShape_->getAabb(probe_->getWorldTransform(), lo, hi);
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        DeepestContact deepest(probe_.get());
        for (const btDbvtNode* leaf : solidsWithin(box)) {
            if (!Intersect(leaf->volume, box)) continue;
            const auto* o = static_cast<const btCollisionObject*>(
                static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
            if (!PhysicsWorld::Impl::boxMeets(o, lo, hi)) continue;
            const int otherLayer = w.slots[PhysicsWorld::Impl::slotOf(o)].layer;
            if (!w.layers.collides(self.layer, otherLayer)) continue;
            w.world.contactPairTest(probe_.get(), const_cast<btCollisionObject*>(o), deepest);
        }
        // Resting in the skin is normal; only a real push-in is undone.
        if (deepest.depth > -2.0f * kBackoff) return;
        center += toVec3(deepest.push) * (-deepest.depth + kBackoff);
    }
}

CollisionFlags CharacterMover::move(Vec3 displacement, float frameTime) {
    if (canRest(displacement)) {
        velocity_ = Vec3(0.0f);
        return flags_;
    }
    landedWalkable_ = false;
    // Gathered for the whole move at its first test: up, across and down again, with room for
    // the slides' gaps; a test reaching further gathers again.
    solids_.valid = false;
    solids_.reach = glm::length(displacement) + 2.0f * settings_.stepOffset + 0.1f;
    const Vec3 start = position_;
    Vec3 center = position_ + settings_.center;
    depenetrate(center);

    const Vec3 side(displacement.x, 0.0f, displacement.z);
    const float sideLength = glm::length(side);
    // Steps are climbed from the ground only: up by the step offset, across, and down again.
    const float lift = flags_.below && sideLength > kTiny ? settings_.stepOffset : 0.0f;
    // A slope is climbed by the same three passes, so each piece may rise at most the lift.
    int chunks = 1;
    if (lift > 0.0f) {
        const float rise = std::tan(glm::radians(std::min(settings_.slopeLimit, 89.0f)));
        const float piece = std::max(0.9f * lift / std::max(rise, 0.1f), 0.05f);
        chunks = std::clamp(static_cast<int>(std::ceil(sideLength / piece)), 1, kMaxChunks);
    }
    CollisionFlags flags;
    for (int i = 0; i < chunks; ++i) {
        flags = cycle(center, side / float(chunks), displacement.y / float(chunks), lift, flags);
    }

    position_ = center - settings_.center;
    solids_.valid = false;  // the capsule's own box moves in the broadphase now
    PhysicsWorld::Impl& w = *world_->impl_;
    w.placeObject(w.slot(collider_), btTransform(btMatrix3x3::getIdentity(), toBt(position_)),
                  false);
    velocity_ = frameTime > 0.0f ? (position_ - start) / frameTime : Vec3(0.0f);
    flags_ = flags;
    rest_.resting = sideLength <= kTiny && displacement.y <= 0.0f;
    noteRest(start);
    return flags;
}

// A move that only presses down, made when the last such move left the capsule in place on
// walkable ground, would leave it in place again unless something within reach or the ground
// itself has moved, been added or gone since: the sweeps are skipped then.
bool CharacterMover::canRest(const Vec3& displacement) const {
    if (!rest_.resting || displacement.y > 0.0f) return false;
    if (std::hypot(displacement.x, displacement.z) > kTiny) return false;
    PhysicsWorld::Impl& w = *world_->impl_;
    if (w.removals != rest_.removals) return false;
    if (w.changes == rest_.changes) return true;
    const PhysicsWorld::Impl::Slot& ground = w.slots[rest_.groundSlot];
    if (ground.changedAt > rest_.changes) return false;
    const PhysicsWorld::Impl::Slot& self = w.slot(collider_);
    btVector3 lo, hi;
    sweepShape_->getAabb(self.object->getWorldTransform(), lo, hi);
    const btVector3 reach(0.05f, 0.05f, 0.05f);
    w.collectInBox(lo - reach, hi + reach, w.found);
    for (const btCollisionObject* o : w.found) {
        // Trigger volumes never stop the capsule.
        if (o == self.object.get() || !o->hasContactResponse()) continue;
        if (w.slots[PhysicsWorld::Impl::slotOf(o)].changedAt > rest_.changes) return false;
    }
    // Nothing near has changed: later changes are all that can matter.
    rest_.changes = w.changes;
    return true;
}

void CharacterMover::noteRest(const Vec3& start) {
    const PhysicsWorld::Impl& w = *world_->impl_;
    rest_.resting = rest_.resting && flags_.below && landedWalkable_ &&
                    glm::length(position_ - start) < 1e-6f;
    rest_.changes = w.changes;
    rest_.removals = w.removals;
    rest_.groundSlot = groundSlot_;
}

CollisionFlags CharacterMover::cycle(Vec3& center, Vec3 side, float dy, float lift,
                                     CollisionFlags flags) {
    const Vec3 before = center;
    const CollisionFlags flagsBefore = flags;
    const float halfSegment = 0.5f * settings_.height - settings_.radius;
    const float feet = center.y - halfSegment - settings_.radius - settings_.skinWidth;

    const float wantUp = std::max(dy, 0.0f);
    float lifted = 0.0f;
    if (wantUp + lift > kTiny) {
        const Hit hit = sweep(center, Vec3(0.0f, wantUp + lift, 0.0f));
        const float moved = hit.hit ? std::max(hit.distance - kBackoff, 0.0f) : wantUp + lift;
        center.y += moved;
        if (hit.hit && moved < wantUp) flags.above = true;
        lifted = std::max(moved - wantUp, 0.0f);
    }

    slideSide(center, side, feet, flags);

    // Walking from the ground, the down pass also reaches a step offset further, so the mover
    // follows the ground down slopes and small steps instead of hopping off them.
    const float down = lifted + std::max(-dy, 0.0f);
    const float snap = lift > 0.0f && dy <= 0.0f ? settings_.stepOffset : 0.0f;
    if (down + snap > kTiny) {
        const Vec3 above = center;
        const CollisionFlags flagsAbove = flags;
        const Landing landing = slideDown(center, down + snap, lifted > 0.0f, feet, flags);
        if (landing == Landing::SteepAfterStep) {
            // The step put the capsule onto a slope it may not stand on: walk it flat instead.
            center = before;
            return cycle(center, side, dy, 0.0f, flagsBefore);
        }
        if (landing == Landing::Air && snap > 0.0f) {
            // No ground within reach: only the asked-for fall.
            center = above;
            flags = flagsAbove;
            slideDown(center, down, false, feet, flags);
        }
    }
    return flags;
}

void CharacterMover::slideSide(Vec3& center, Vec3 side, float feet, CollisionFlags& flags) {
    const Vec3 wanted = side;
    Vec3 planes[kSlideIterations];
    int planeCount = 0;
    Vec3 v = side;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(v);
        if (length < kTiny) return;
        const Hit hit = sweep(center, v);
        if (!hit.hit) {
            center += v;
            return;
        }

        // A walkable surface near the feet is slid up (a slope met while stepping); anything
        // else is a wall, slid along horizontally so a steep slope or a step edge is not climbed.
        Vec3 n = hit.normal;
        const bool walkable =
            n.y >= walkableY() && hit.point.y - feet <= settings_.stepOffset + kBackoff;
        if (walkable) {
            flags.below = true;
        } else {
            flags.sides = true;
            n.y = 0.0f;
            const float h = glm::length(n);
            if (h < 1e-3f) {
                center += v * (std::max(hit.distance - kBackoff, 0.0f) / length);
                return;
            }
            n /= h;
        }
        // Up to the touch, then out along the surface: the gap left is the same whatever the
        // angle of approach. Backing off along the move instead leaves a glancing slide so close
        // that the sweeps along the surface touch it at once and the capsule stops dead.
        center += v * (hit.distance / length) + n * kSurfaceGap;
        const Vec3 rest = v * ((length - hit.distance) / length);

        v = rest - n * std::min(glm::dot(rest, n), 0.0f);
        for (int p = 0; p < planeCount; ++p) {
            if (glm::dot(v, planes[p]) >= -1e-6f) continue;
            // The same surface met again (its normal a little off): keep sliding along it.
            if (glm::dot(n, planes[p]) > 0.999f) continue;
            // Pushed into an earlier plane: follow the crease of the two, or stop in a corner.
            const Vec3 crease = glm::cross(n, planes[p]);
            const float c = glm::length(crease);
            v = c < 1e-4f ? Vec3(0.0f) : crease * (glm::dot(rest, crease) / (c * c));
            for (int q = 0; q < planeCount; ++q)
                if (glm::dot(v, planes[q]) < -1e-6f && glm::dot(n, planes[q]) <= 0.999f)
                    v = Vec3(0.0f);
            break;
        }
        planes[planeCount++] = n;
        // Never turn back against the wanted move: that is what makes corners jitter.
        if (glm::dot(v, wanted) <= 0.0f) return;
    }
}

CharacterMover::Landing CharacterMover::slideDown(Vec3& center, float distance, bool afterStep,
                                                  float feet, CollisionFlags& flags) {
    Vec3 v(0.0f, -distance, 0.0f);
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(v);
        if (length < kTiny) break;
        const Hit hit = sweep(center, v);
        if (!hit.hit) {
            center += v;
            break;
        }
        const float moved = std::max(hit.distance - kBackoff, 0.0f);
        center += v * (moved / length);
        if (hit.normal.y > 0.0f) flags.below = true;
        // After a lift, ground higher than the step offset above the feet is a ledge, not a step.
        const bool reachable = !afterStep || hit.point.y - feet <= settings_.stepOffset + kBackoff;
        if (reachable && (hit.normal.y >= walkableY() || standsOn(hit, center))) {
            landedWalkable_ = true;
            groundSlot_ = hit.slot;
            return Landing::Walkable;
        }
        if (afterStep) return Landing::SteepAfterStep;
        // Too steep to stand on: slide down along it, never up.
        const Vec3 rest = v * ((length - moved) / length);
        v = rest - hit.normal * glm::dot(rest, hit.normal);
        v.y = std::min(v.y, 0.0f);
    }
    return Landing::Air;
}

}  // namespace hs
