#pragma once
// Internals of PhysicsWorld, shared by its source files and the character mover. Includes Bullet.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/physics_world.h"

namespace hs {

// Bullet's speculative contacts for swept bodies live in an array it frees every step, which
// would allocate in every step with a fast body near a wall. Swept bodies are still clamped to
// their first hit while integrating, which is what keeps bullets out of walls.
struct SweptClampWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    // Kinematic bodies get the velocity of their move since the last step, which rigid bodies
    // they touch feel. One that stayed put stands still: its velocity is nought, without working
    // out a turn from two equal rotations (which only gives rounding noise).
    void saveKinematicState(btScalar timeStep) override;
    // A step of a world without rigid bodies: Bullet would integrate, solve and collide nothing,
    // so only what the next step and the trigger pass read is kept up: kinematic bodies'
    // velocities and the broadphase's boxes.
    void stepWithoutBodies(btScalar timeStep) {
        saveKinematicState(timeStep);
        updateAabbs();
    }
    // Bullet hands every moving collider's box to the broadphase before it looks for pairs.
    // A kinematic or character collider placed since the last time already handed the very
    // same box (see placeMoverBox) and is passed over; Bullet's call would only repeat it.
    void updateAabbs() override;
    // Counts Bullet's rounds of boxes; a collider placed in this round carries its number.
    std::uint64_t boxRound = 1;
    const std::vector<std::uint64_t>* placedInRound = nullptr;  // by slot
};

struct PhysicsWorld::Impl {
    struct Mesh {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };

    struct Slot {
        std::uint32_t generation = 0;
        std::uint32_t order = 0;  // creation order; 0 while the slot is free
        bool enabled = false;
        bool trigger = false;
        bool inWorld = false;
        // Static ones live in the broadphase alone, outside the arrays Bullet walks every step.
        bool broadphaseOnly = false;
        bool dirty = false;  // moved, added or changed since the last trigger pass
        std::uint64_t changedAt = 0;  // the world's change count when it last moved or changed
        Motion motion = Motion::Static;
        int layer = 0;
        void* user = nullptr;
        std::uint64_t userId = 0;
        Shape shape;  // without the mesh arrays, which live in `mesh`
        Vec3 scale{1.0f};
        BodySettings body;
        btVector3 offset{0, 0, 0};  // the scaled shape centre in object space
        float thinnest = 0.0f;      // the shape's smallest half size
        btTransform prevPose;       // the shape's pose at the last trigger pass
        std::unique_ptr<btCollisionShape> btShape;
        std::unique_ptr<Mesh> mesh;
        std::unique_ptr<btRigidBody> object;
    };

    // A trigger pair keyed by the creation orders of (older, newer), so sorting by key is the
    // deterministic event order.
    struct Pair {
        std::uint64_t key = 0;
        std::uint32_t a = 0, b = 0;  // slots of the older and the newer collider
        bool operator<(const Pair& o) const { return key < o.key; }
    };

    Impl();
    ~Impl();

    Slot& slot(ColliderId id);
    const Slot& slot(ColliderId id) const;
    ColliderId idOf(std::uint32_t index) const;
    static std::uint32_t slotOf(const btCollisionObject* object) {
        return static_cast<std::uint32_t>(object->getUserIndex());
    }

    void buildShape(Slot& s);
    void applyBodyMass(Slot& s);
    // Takes the object out of Bullet and puts it back with its current flags, so that its
    // broadphase pairs are worked out again.
    void reinsert(std::uint32_t index);
    void removeFromWorld(std::uint32_t index);
    void addToWorld(Slot& s);
    void forgetOverlaps(std::uint32_t index);
    void wakeBodiesNear(const Slot& s);
    void markDirty(std::uint32_t index);
    // markDirty for a collider whose box where it stands is [lo, hi].
    void markDirty(std::uint32_t index, const btVector3& lo, const btVector3& hi);
    // Moves the shape to `pose` (object pose times offset); a teleport also resets the sweep start.
    void placeObject(Slot& s, const btTransform& objectPose, bool teleport);
    btTransform objectPose(const Slot& s) const;
    // Hands a kinematic or character collider's box to the broadphase after it moved `travel`;
    // [lo, hi] is its shape's own box where it stands.
    void placeMoverBox(Slot& s, const btVector3& travel, btVector3 lo, btVector3 hi);

    // Whether an object's own box meets [lo, hi]: the broadphase's boxes are grown by margins,
    // so this is a cheap cull before any exact test.
    static bool boxMeets(const btCollisionObject* o, const btVector3& lo, const btVector3& hi) {
        btVector3 olo, ohi;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), olo, ohi);
        return TestAabbAgainstAabb2(olo, ohi, lo, hi);
    }
    // Every broadphase object whose box touches [lo, hi], into `found` (no allocation once warm).
    void collectInBox(const btVector3& lo, const btVector3& hi,
                      std::vector<const btCollisionObject*>& found) const;
    // The same as Bullet's convexSweepTest for a shape that does not turn on the way: the same
    // objects reach `result` in the same order. The objects are found by one box-against-box walk
    // of the broadphase, each then given Bullet's own grown-box ray test, instead of that ray test
    // at every node of the tree. A capsule meets a box by the engine's own cast, which follows
    // Bullet's steps with the exact distance of the two instead of its general convex one: the
    // touch is the same to well under a tenth of a millimetre (it stops a millimetre short of
    // the surface either way) at a fraction of the cost; other shapes get Bullet's cast.
    void convexSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                     btCollisionWorld::ConvexResultCallback& result) const;
    // The shape's box about its origin over a sweep and the box of the broadphase that
    // convexSweep walks for it.
    struct SweepBox {
        btVector3 castLo, castHi;
        btDbvtVolume volume;
    };
    static SweepBox sweepBox(const btConvexShape* shape, const btTransform& from,
                             const btTransform& to);
    // The same sweep over `leaves` alone, in their order: when they are the broadphase's leaves
    // within a box holding the sweep's volume, in the order of its walk, less objects `result`
    // would turn down, the hits are those of convexSweep.
    void convexSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                     const SweepBox& box, const std::vector<const btDbvtNode*>& leaves,
                     btCollisionWorld::ConvexResultCallback& result) const;
    // The broadphase's leaves that meet `volume`, in the order of the broadphase's walk.
    void collectLeaves(const btDbvtVolume& volume, std::vector<const btDbvtNode*>& out) const;
    void runTriggerPass(bool stepped);
    void addCandidate(std::uint32_t i, std::uint32_t j);
    bool exactOverlap(Slot& a, Slot& b);
    bool sweptOverlap(Slot& a, Slot& b);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptClampWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> pairFilter;

    LayerMatrix layers;
    bool queriesHitTriggers = true;
    std::vector<Slot> slots;
    // The box round in which each slot's collider last handed the broadphase its own box as it
    // stands (0: not since it was added or handed a grown one), kept apart for Bullet's walk.
    std::vector<std::uint64_t> placedInRound;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextOrder = 1;
    // Counts every move or change of a collider, and every removal from Bullet's world (a
    // collider destroyed, disabled or put back): a resting character wakes when either passes
    // what it saw as it came to rest.
    std::uint64_t changes = 0;
    std::uint64_t removals = 0;
    std::size_t alive = 0;

    // Bullet's pair cache tells this of every pair it adds or drops, so the trigger pairs in
    // it are known without walking the cache (and the colliders of each pair) every step.
    struct PairWatch : btOverlappingPairCallback {
        explicit PairWatch(Impl& m) : m(m) {}
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
        void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                                    btDispatcher*) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy* p, btDispatcher*) override;
        Impl& m;
    };
    // The pair of two slots, keyed by creation order; triggerPair() only if one is a trigger.
    Pair pairOf(std::uint32_t i, std::uint32_t j) const;
    bool triggerPair(std::uint32_t i, std::uint32_t j, Pair& out) const;
    PairWatch pairWatch{*this};
    std::vector<Pair> triggerPairs;  // the trigger pairs in Bullet's pair cache, sorted

    std::vector<std::uint32_t> movers;  // enabled, in the world and not Static
    std::vector<std::uint32_t> dirtyList;
    std::vector<Pair> candidates;
    std::vector<Pair> overlaps;  // sorted, as of the last pass
    std::vector<Pair> nextOverlaps;
    std::vector<TriggerEvent> events;
    // The last ray cast and its answer. The look ray is cast every frame from where the eye
    // stands; while nothing has moved across it, come onto it or gone, the answer stands too.
    struct RayMemo {
        bool valid = false;
        btVector3 origin{0, 0, 0};
        btVector3 direction{0, 0, 0};
        float maxDistance = 0.0f;
        float length = 0.0f;  // of the part that decided the answer: to the hit, or all of it
        std::uint32_t layerMask = 0;
        bool hitTriggers = false;
        std::uint64_t removals = 0;
        std::optional<RayHit> hit;
    };
    mutable RayMemo rayMemo;
    // The last sphere overlap and its answer, kept the same way: the player's ground check asks
    // the same every frame while it stands still.
    struct SphereMemo {
        bool valid = false;
        btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // the sphere's box, a little grown
        btVector3 center{0, 0, 0};
        float radius = 0.0f;
        std::uint32_t layerMask = 0;
        std::uint64_t removals = 0;
        std::vector<ColliderId> found;
    };
    mutable SphereMemo sphereMemo;
    // Forgets the last ray's answer when the collider's box at `pose` meets that ray, and the
    // last sphere's when it meets that sphere's box.
    void touchMemos(const btCollisionObject& o, const btTransform& pose) const;
    // The same for a box [lo, hi] already worked out.
    void touchMemos(const btVector3& lo, const btVector3& hi) const;

    mutable btAlignedObjectArray<const btDbvtNode*> nodeStack;
    mutable std::vector<const btCollisionObject*> found;
};

}  // namespace hs
