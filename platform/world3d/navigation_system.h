#pragma once
// Builds the scene's navigation mesh when it loads (from its static solid colliders, when the
// scene has a NavMeshSurface; loaded from the user's cache folder when the input is unchanged)
// and moves NavMeshAgent objects along their paths on scaled time.
#include <memory>
#include <vector>

#include "platform/core/system.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/world3d/physics_binding.h"

namespace hs {

class NavigationSystem : public System, public NavigationBinding {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    void sceneLoaded(World& w) override;
    void sceneUnloading(World& w) override;
    void afterUpdate(World& w, float dt) override;

    void agentEnabled(NavMeshAgent& a) override;
    void agentDisabled(NavMeshAgent& a) override;
    bool setDestination(NavMeshAgent& a, Vec3 target) override;
    void setStopped(NavMeshAgent& a, bool stopped) override;
    Vec3 velocity(const NavMeshAgent& a) override;
    void setVelocity(NavMeshAgent& a, Vec3 v) override;
    bool warp(NavMeshAgent& a, Vec3 p) override;
    float remainingDistance(const NavMeshAgent& a) override;
    bool hasPath(const NavMeshAgent& a) override;
    PathStatus calculatePath(const NavMeshAgent& a, Vec3 target) override;

    /// Builds the mesh from the world's current colliders (the scene load does this).
    Status rebuild(World& w, const std::string& cachePath);
    const NavMesh* mesh() const { return crowd_ ? &mesh_ : nullptr; }

private:
    NavAgentId idOf(const NavMeshAgent& a) const;
    void join(NavMeshAgent& a);

    World& world_;
    NavMesh mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Handle<NavMeshAgent>> waiting_;  // enabled before the mesh existed
    std::vector<NavMeshAgent*> agents_;
    NavPath path_;
};

}  // namespace hs
