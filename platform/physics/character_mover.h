#pragma once
// A capsule moved by explicit displacements, for players and walking characters: it slides along
// solid colliders, climbs steps up to its step offset, treats slopes steeper than its limit as
// walls and keeps a skin of empty space around itself. Trigger volumes never block it, but its
// moves are swept by the trigger pass, so it enters them.
#include <cstdint>
#include <memory>

#include "platform/physics/physics_world.h"

#include <vector>

class btCapsuleShape;
class btCollisionObject;
struct btDbvtAabbMm;
struct btDbvtNode;

namespace hs {

struct CharacterSettings {
    float radius = 0.5f;
    float height = 2.0f;  // the whole capsule along Y, caps included
    Vec3 center{0.0f};    // capsule centre from the object's origin
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;   // gap kept between the capsule and what it rests on or touches
    int layer = 0;
    void* user = nullptr;
    std::uint64_t userId = 0;
};

/// Where the last move touched something: below (ground, also steep), at the sides, above.
struct CollisionFlags {
    bool below = false;
    bool sides = false;
    bool above = false;
    bool none() const { return !below && !sides && !above; }
};

class CharacterMover {
  public:
    /// Adds the mover's capsule to `world`, which must outlive the mover; `position` is the
    /// object's origin. Sizes are clamped to sensible values.
    CharacterMover(PhysicsWorld& world, const CharacterSettings& settings, Vec3 position);
    ~CharacterMover();
    CharacterMover(const CharacterMover&) = delete;
    CharacterMover& operator=(const CharacterMover&) = delete;

    /// Moves by `displacement` as far as the world allows; `frameTime` is the time the move
    /// stands for, which velocity() divides by.
    CollisionFlags move(Vec3 displacement, float frameTime);
    /// Flags of the last move.
    CollisionFlags collisionFlags() const { return flags_; }
    /// Whether the last move touched something below.
    bool isGrounded() const { return flags_.below; }
    /// The last move's actual displacement over its frame time.
    Vec3 velocity() const { return velocity_; }
    /// Standing still on walkable ground: moves that only press it down are skipped until
    /// something near it or its ground moves, is added or goes.
    bool isResting() const { return rest_.resting; }
    /// The object's origin.
    Vec3 position() const { return position_; }
    /// Teleports: nothing is swept on the way, triggers included.
    void setPosition(Vec3 position);
    ColliderId collider() const { return collider_; }
    const CharacterSettings& settings() const { return settings_; }
    void setStepOffset(float stepOffset);
    void setSlopeLimit(float degrees);

  private:
    struct Hit;
    Hit sweep(const Vec3& from, const Vec3& delta) const;
    const std::vector<const btDbvtNode*>& solidsWithin(const btDbvtAabbMm& box) const;
    bool standsOn(const Hit& hit, const Vec3& center) const;
    void depenetrate(Vec3& center);
    CollisionFlags cycle(Vec3& center, Vec3 side, float dy, float lift, CollisionFlags flags);
    void slideSide(Vec3& center, Vec3 side, float feet, CollisionFlags& flags);
    enum class Landing { Air, Walkable, SteepAfterStep };
    Landing slideDown(Vec3& center, float distance, bool afterStep, float feet,
                      CollisionFlags& flags);
    float walkableY() const;
    bool canRest(const Vec3& displacement) const;
    void noteRest(const Vec3& start);

    PhysicsWorld* world_;
    CharacterSettings settings_;
    ColliderId collider_;
    Vec3 position_;
    Vec3 velocity_{0.0f};
    CollisionFlags flags_;
    // Standing still on walkable ground, pressed down only: the same move again would leave the
    // capsule where it is, until something near it or its ground moves or goes.
    struct Rest {
        bool resting = false;
        std::uint64_t changes = 0, removals = 0;
        std::uint32_t groundSlot = 0;
    };
    mutable Rest rest_;
    bool landedWalkable_ = false;  // the last move's down pass ended on walkable ground
    std::uint32_t groundSlot_ = 0;
    std::unique_ptr<btCapsuleShape> sweepShape_;  // the capsule grown by the skin
    std::unique_ptr<btCollisionObject> probe_;    // carries sweepShape_ for penetration tests
    // The solid colliders' broadphase leaves around the capsule, in the order of the
    // broadphase's walk, gathered once a move for all its sweeps: nothing in the broadphase
    // moves during a move, and a sweep or test whose box lies within theirs meets no other.
    struct Solids {
        bool valid = false;
        float reach = 0.0f;  // how far beyond the first box asked for they are gathered
        float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        std::vector<const btDbvtNode*> leaves;
    };
    mutable Solids solids_;
};

}  // namespace hs
