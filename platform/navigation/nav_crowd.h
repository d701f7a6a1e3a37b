#pragma once
// Agents walking a navigation mesh together: each follows its path on scaled time, stays on the
// ground, keeps out of the others' way and never leaves the mesh. Built on Detour's crowd.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/types.h"
#include "platform/navigation/nav_path.h"

class dtCrowd;
struct dtCrowdAgent;

namespace hs {

class NavMesh;

namespace nav_detail {
// How the crowd steers; the benchmark's bare-Detour baseline is set up with the same numbers.
// Detour's coarsest avoidance sampling (eleven velocities, one refinement): chasers in a yard
// need no finer, which costs half as much again per frame with a pack of them and changes little
// about how they walk. Each step is spared more as nav_crowd_steering.h describes.
inline constexpr float kAvoidanceVelocityBias = 0.5f;
inline constexpr unsigned char kAvoidanceDivisions = 5;
inline constexpr unsigned char kAvoidanceRings = 2;
inline constexpr unsigned char kAvoidanceDepth = 1;
// Neighbours and walls within 5 radii (2.5 units for a chaser) are steered around: half a second
// ahead at a chaser's pace, and each frame of a pack of twelve stays within its budget.
inline constexpr float kCollisionRangeInRadii = 5.0f;
inline constexpr float kPathOptimizationRangeInRadii = 30.0f;
inline constexpr float kSeparationWeight = 2.0f;
}  // namespace nav_detail

/// One agent's size and motion limits.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second, for the facing
    float stoppingDistance = 0.0f;
};

/// Weak reference to an agent of a crowd: it stops resolving once the agent is removed.
struct NavAgentId {
    int32_t slot = -1;
    uint32_t generation = 0;
    explicit operator bool() const { return slot >= 0; }
    bool operator==(const NavAgentId&) const = default;
};

class NavCrowd {
  public:
    /// A crowd on `mesh`, which must outlive it and not be rebuilt under it; room for `maxAgents`
    /// agents of radius up to `maxAgentRadius`. Detour's crowd starts with room for `startRoom`
    /// of them and doubles it as more join (its steps walk every place it has, held or not).
    explicit NavCrowd(NavMesh& mesh, int maxAgents = 64, float maxAgentRadius = 2.0f,
                      int startRoom = 16);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Places an agent at the mesh point nearest `position`; empty when no mesh is near, the crowd
    /// is full or the radius is above the crowd's limit.
    NavAgentId add(Vec3 position, const NavAgentParams& params, float yawDegrees = 0.0f);
    /// Takes the agent away; its id no longer resolves.
    void remove(NavAgentId id);
    /// True while the id refers to an agent of this crowd.
    bool contains(NavAgentId id) const;
    int agentCount() const;

    /// Moves every enabled agent on `dt` seconds of scaled time; a dt of 0 moves nothing.
    void update(float dt);

    /// A disabled agent leaves the crowd (others walk through its place) and keeps its position,
    /// destination and settings; enabling puts it back where it was and resumes its destination.
    void setEnabled(NavAgentId id, bool enabled);
    bool enabled(NavAgentId id) const;

    /// Heads for the mesh point nearest `target` (its nearest reachable point if cut off); false
    /// when no mesh is near `target`, leaving the previous destination.
    bool setDestination(NavAgentId id, Vec3 target);
    /// The destination on the mesh, as last set.
    Vec3 destination(NavAgentId id) const;
    /// Forgets the destination; the agent slows to a halt.
    void resetPath(NavAgentId id);
    /// True while the agent follows a path towards its destination (also once arrived there).
    bool hasPath(NavAgentId id) const;
    /// True while the path to the destination is still being searched for.
    bool pathPending(NavAgentId id) const;
    /// Whether the path followed reaches the destination.
    NavPathStatus pathStatus(NavAgentId id) const;
    /// Length of the rest of the path (0 without a destination, infinite while unknown).
    float remainingDistance(NavAgentId id) const;
    /// True once the agent came within its stopping distance of the destination.
    bool arrived(NavAgentId id) const;
    /// A path from the agent's position to `target`, as NavMesh::findPath (no allocation).
    NavPathStatus calculatePath(NavAgentId id, Vec3 target, NavPath& out) const;

    /// A stopped agent slows to a halt at its acceleration and stays, keeping its destination;
    /// unstopping resumes the walk.
    void setStopped(NavAgentId id, bool stopped);
    bool stopped(NavAgentId id) const;

    /// The velocity the agent moves at (zero while disabled).
    Vec3 velocity(NavAgentId id) const;
    /// Overrides the current velocity; the agent steers on from it (zero halts it at once).
    void setVelocity(NavAgentId id, Vec3 velocity);

    /// Moves the agent to the mesh point nearest `position` at once; false (and no move) when no
    /// mesh is near. The destination is kept and searched for anew.
    bool warp(NavAgentId id, Vec3 position);
    /// Feet position on the mesh.
    Vec3 position(NavAgentId id) const;
    /// Facing in degrees (0..360, 0 looks along +Z, 90 along +X); turns towards the velocity at
    /// the angular speed.
    float yaw(NavAgentId id) const;
    void setYaw(NavAgentId id, float degrees);

    const NavAgentParams& params(NavAgentId id) const;
    void setParams(NavAgentId id, const NavAgentParams& params);
    void setSpeed(NavAgentId id, float speed);
    void setAcceleration(NavAgentId id, float acceleration);
    void setAngularSpeed(NavAgentId id, float degreesPerSecond);
    void setStoppingDistance(NavAgentId id, float distance);

  private:
    struct Slot;
    Slot& slot(NavAgentId id);
    const Slot& slot(NavAgentId id) const;
    bool join(Slot& s);
    bool grow();
    void applyParams(Slot& s);
    void wake(Slot& s);
    void prepareStep();
    void gatherMovers();
    void addMover(const dtCrowdAgent& ag);
    bool moverNear(const dtCrowdAgent& ag) const;
    void retarget(Slot& s);
    void request(Slot& s);
    bool slideTarget(Slot& s);
    void updateArrival(Slot& s, bool halted);
    void turn(Slot& s, float dt);

    NavMesh* mesh_;
    float maxAgentRadius_;
    using CrowdPtr = std::unique_ptr<dtCrowd, void (*)(dtCrowd*)>;
    CrowdPtr makeCrowd(int room) const;
    CrowdPtr crowd_;
    int room_ = 0;  // the places Detour's crowd has
    std::vector<Slot> slots_;
    std::vector<int32_t> freeSlots_;
    int count_ = 0;
    size_t usedEnd_ = 0;  // past the last slot in use
    std::span<Slot> used();
    std::span<const Slot> used() const;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    // Where the agents not at rest stand (x, z), gathered once for the resting ones to look at.
    std::vector<Vec2> movers_;
};

}  // namespace hs
