#pragma once
// The navigation mesh of a scene: built from its static walkable geometry (or loaded from a cache
// made from it), tiled, and queried for paths and for the nearest walkable point.
#include <filesystem>
#include <memory>

#include "platform/core/status.h"
#include "platform/math/types.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_path.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace hs {

/// Detour's polygon reference (32-bit in the Debian build).
using NavPolyRef = unsigned int;

class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    /// Builds from world-space geometry; on failure the mesh is empty and the message says why.
    Status build(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
    /// Loads `cachePath` if it was made from exactly this input, else builds and rewrites it. A
    /// stale or damaged cache costs one log line and a rebuild; a cache that cannot be written, one
    /// line.
    Status buildOrLoad(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                       const std::filesystem::path& cachePath);
    /// True when the last buildOrLoad took the mesh from the cache instead of building it.
    bool loadedFromCache() const;

    /// True when there is no walkable polygon at all.
    bool empty() const;
    int tileCount() const;
    int polygonCount() const;
    const NavMeshBuildSettings& settings() const;

    /// Half sizes of the box searched for the mesh around a queried point; a point outside it is
    /// searched for once more in a box four times as wide.
    void setSearchExtents(Vec3 halfExtents);
    Vec3 searchExtents() const;

    /// Path between the mesh points nearest to `start` and `end`, into `out` (no allocation).
    NavPathStatus findPath(Vec3 start, Vec3 end, NavPath& out) const;
    /// The nearest point on the mesh; false when none is within the search box.
    bool nearestPoint(Vec3 position, Vec3& out) const;
    /// Height of the mesh at `position`'s x, z (the surface nearest to it); false off the mesh.
    bool sampleHeight(Vec3 position, float& height) const;
    /// Like nearestPoint, also giving the polygon (never 0 when true).
    bool nearestPoly(Vec3 position, NavPolyRef& ref, Vec3& out) const;

    /// The cache file beside a scene file.
    static std::filesystem::path cachePathFor(const std::filesystem::path& sceneFile);
    /// The hash a cache is keyed by.
    static uint64_t cacheKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

    /// Detour objects underneath, for the crowd and for benchmarks (null while nothing is built).
    dtNavMesh* detourMesh() const;
    dtNavMeshQuery* detourQuery() const;
    const dtQueryFilter* detourFilter() const;

  private:
    struct Impl;
    void adopt(dtNavMesh* mesh, const NavMeshBuildSettings& settings);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hs
