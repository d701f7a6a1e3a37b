#pragma once
// A navigation-mesh agent: moves its object along a path on scaled time.
#include <vector>

#include "platform/core/world.h"

namespace hs {

enum class PathStatus : int32_t { Complete = 0, Partial = 1, Invalid = 2 };

class NavMeshAgent : public Component {
    HS_COMPONENT(NavMeshAgent, Component)
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;

    static void describe(ClassBuilder<NavMeshAgent>& c) {
        c.field("speed", &NavMeshAgent::speed).field("angularSpeed", &NavMeshAgent::angularSpeed)
            .field("acceleration", &NavMeshAgent::acceleration)
            .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .field("radius", &NavMeshAgent::radius).field("height", &NavMeshAgent::height);
    }
    void onEnable() override;
    void onDisable() override;

    bool setDestination(Vec3 target);
    /// Heads for a target that moves (a player it hunts), `apart` away: the destination follows
    /// it only once it has moved off by a tenth of that (a quarter metre near), so the crowd
    /// re-plans then and not every frame.
    void follow(Vec3 target, float apart);
    static constexpr float kFollowStep = 0.25f;
    static constexpr float kFollowShare = 0.1f;
    Vec3 destination() const { return destination_; }
    bool isStopped() const { return stopped_; }
    void setStopped(bool s);
    Vec3 velocity() const;
    /// Writing zero halts the agent at once.
    void setVelocity(Vec3 v);
    bool warp(Vec3 position);
    float remainingDistance() const;
    bool hasPath() const;
    /// Whether a path to the point exists: complete, partial (to the nearest reachable point) or
    /// invalid.
    PathStatus calculatePath(Vec3 target) const;

    // Kept by the navigation system.
    int32_t agentSlot = -1;
    uint32_t agentGeneration = 0;
    Vec3 destination_{0.0f};
    bool stopped_ = false;
    bool hasDestination_ = false;
    // Where the system last placed the object, and the versions of its transform and those above
    // it just after.
    bool placed_ = false;
    Vec3 placedAt_{0.0f};
    float placedYaw_ = 0.0f;
    uint64_t placedVersion_ = 0;
};

/// Marks an object's colliders or primitive model as walkable static geometry of the navigation
/// mesh, and carries the mesh's agent settings (scene data).
class NavMeshSurface : public Component {
    HS_COMPONENT(NavMeshSurface, Component)
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    // Layers whose colliders the mesh is built without: doors that open for whoever walks up
    // must not wall their doorway off in the mesh, whatever pose they were in when it was built.
    std::vector<int32_t> ignoredLayers;
    static void describe(ClassBuilder<NavMeshSurface>& c) {
        c.field("agentRadius", &NavMeshSurface::agentRadius).field("agentHeight", &NavMeshSurface::agentHeight)
            .field("agentClimb", &NavMeshSurface::agentClimb).field("agentSlope", &NavMeshSurface::agentSlope)
            .field("ignoredLayers", &NavMeshSurface::ignoredLayers);
    }
    bool ignores(int layer) const {
        for (int32_t l : ignoredLayers)
            if (l == layer) return true;
        return false;
    }
};

}  // namespace hs
