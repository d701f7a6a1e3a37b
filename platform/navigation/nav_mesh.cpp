/*
 * Owns a Detour mesh together with the query object that searches it, and answers nearest-point,
 * height and path questions through the pair. A mesh comes from the builder or from a cache file,
 * and both routes end in adopt, which replaces mesh and query together. While there is no query,
 * lookups return false and paths come back Invalid. Path searches are const yet write to buffers
 * and search nodes held by the object, so one NavMesh must not be queried from two threads at
 * once.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <type_traits>

#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "platform/services/log.h"

namespace hs {

// The header names the reference type without including Detour; a Detour built with 64-bit
// references stops the build here instead of having its references cut short.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>);

namespace {
// The longest corridor of polygons findPath can hold; a longer one is cut at its far end and
// reported as Partial.
constexpr int kMaxPathPolys = 256;
// Nodes a single search may visit. When they run out, Detour returns the best path found so far,
// which also ends as Partial.
constexpr int kQueryNodes = 2048;

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
}  // namespace

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    // Declared after the mesh so that it is destroyed first: the query keeps a raw pointer to the
    // mesh.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    Vec3 extents{2.0f, 4.0f, 2.0f};
    bool fromCache = false;
    // Query scratch, kept so that path queries never allocate.
    dtPolyRef polys[kMaxPathPolys];
    float straight[NavPath::kMaxCorners * 3];
    unsigned char straightFlags[NavPath::kMaxCorners];
    dtPolyRef straightRefs[NavPath::kMaxCorners];
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
    // Polygons without this flag are invisible to every query made through the filter.
    impl_->filter.setIncludeFlags(nav_detail::kWalkableFlag);
    impl_->filter.setExcludeFlags(0);
}
NavMesh::~NavMesh() = default;
// A moved-from NavMesh has no Impl, so it may only be destroyed or assigned to.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

// Takes ownership of `mesh`; null leaves the object empty. The old query goes before the mesh it
// points into. If the new query cannot be set up it stays null while the mesh remains, which the
// callers test for.
void NavMesh::adopt(dtNavMesh* mesh, const NavMeshBuildSettings& settings) {
    impl_->query.reset();
    impl_->mesh.reset(mesh);
    impl_->settings = settings;
    if (!mesh) return;
    impl_->query.reset(dtAllocNavMeshQuery());
    if (impl_->query && dtStatusFailed(impl_->query->init(mesh, kQueryNodes))) impl_->query.reset();
}

Status NavMesh::build(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    dtNavMesh* mesh = nullptr;
    Status s = nav_detail::buildNavMesh(geometry, settings, mesh);
    // Runs on failure too, so a failed build still discards the previous mesh.
    adopt(mesh, settings);
    impl_->fromCache = false;
    if (s && !impl_->query) return Status::error("navmesh: out of memory for the query");
    return s;
}

Status NavMesh::buildOrLoad(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                            const std::filesystem::path& cachePath) {
    if (std::string problem = settings.problem(); !problem.empty()) {
        adopt(nullptr, settings);
        return Status::error("navmesh settings: " + problem);
    }
    const uint64_t key = nav_detail::cacheKey(geometry, settings);
    dtNavMesh* cached = nullptr;
    std::string why;
    switch (nav_detail::readCache(cachePath, key, cached, why)) {
        case nav_detail::CacheRead::Loaded:
            adopt(cached, settings);
            impl_->fromCache = true;
            // A failed query is reported rather than rebuilt, since the mesh itself loaded well.
            if (impl_->query) return Status::ok();
            return Status::error("navmesh: out of memory for the query");
        case nav_detail::CacheRead::Missing:
            break;
        case nav_detail::CacheRead::Stale:
            log::info("navmesh cache {} {}; rebuilding it", cachePath.string(), why);
            break;
        case nav_detail::CacheRead::Damaged:
            log::warn("navmesh cache {} {}; ignoring it and rebuilding", cachePath.string(), why);
            break;
    }
    if (Status s = build(geometry, settings); !s) return s;
    // The mesh in memory is already usable, so a failed write only costs the next run a rebuild.
    if (Status w = nav_detail::writeCache(cachePath, key, *impl_->mesh); !w)
        log::warn("{}", w.message());
    return Status::ok();
}

bool NavMesh::loadedFromCache() const {
    return impl_->fromCache;
}

int NavMesh::tileCount() const {
    const dtNavMesh* m = impl_->mesh.get();
    if (!m) return 0;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        // getMaxTiles counts places, not tiles; a place without a header holds none.
        if (t && t->header) ++n;
    }
    return n;
}

int NavMesh::polygonCount() const {
    const dtNavMesh* m = impl_->mesh.get();
    if (!m) return 0;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

bool NavMesh::empty() const {
    return polygonCount() == 0;
}
const NavMeshBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
void NavMesh::setSearchExtents(Vec3 halfExtents) {
    impl_->extents = halfExtents;
}
Vec3 NavMesh::searchExtents() const {
    return impl_->extents;
}

bool NavMesh::nearestPoly(Vec3 position, NavPolyRef& ref, Vec3& out) const {
    ref = 0;
    if (!impl_->query) return false;
    // With the default extents the box reaches 2 units sideways, then 8. The height stays at 4
    // both times, so widening does not reach for floors further above or below.
    for (float widen : {1.0f, 4.0f}) {
        const float ext[3] = {impl_->extents.x * widen, impl_->extents.y, impl_->extents.z * widen};
        float nearest[3];
        dtPolyRef found = 0;
        // Detour reports success with a zero reference when nothing is in the box.
        const dtStatus st =
            impl_->query->findNearestPoly(&position.x, ext, &impl_->filter, &found, nearest);
        if (dtStatusSucceed(st) && found != 0) {
            ref = found;
            out = Vec3{nearest[0], nearest[1], nearest[2]};
            return true;
        }
    }
    return false;
}

bool NavMesh::nearestPoint(Vec3 position, Vec3& out) const {
    NavPolyRef ref;
    return nearestPoly(position, ref, out);
}

bool NavMesh::sampleHeight(Vec3 position, float& height) const {
    if (!impl_->query) return false;
    // A box without width looks only straight up and down. `over` must hold as well, because a
    // polygon's bounds can contain the point while its surface lies beside it.
    const float ext[3] = {0.0f, impl_->extents.y, 0.0f};
    dtPolyRef ref = 0;
    float nearest[3];
    bool over = false;
    const dtStatus st =
        impl_->query->findNearestPoly(&position.x, ext, &impl_->filter, &ref, nearest, &over);
    if (!dtStatusSucceed(st) || ref == 0 || !over) return false;
    height = nearest[1];
    return true;
}

NavPathStatus NavMesh::findPath(Vec3 start, Vec3 end, NavPath& out) const {
    out.corners_.clear();
    // clear keeps the capacity, so a NavPath used again does not allocate.
    out.corners_.reserve(NavPath::kMaxCorners);
    out.status_ = NavPathStatus::Invalid;
    NavPolyRef startRef, endRef;
    Vec3 from, to;
    if (!nearestPoly(start, startRef, from) || !nearestPoly(end, endRef, to)) return out.status_;
    Impl& m = *impl_;
    int polyCount = 0;
    dtStatus st = m.query->findPath(startRef, endRef, &from.x, &to.x, &m.filter, m.polys,
                                    &polyCount, kMaxPathPolys);
    if (dtStatusFailed(st) || polyCount == 0) return out.status_;
    // The comparison also catches a corridor cut at kMaxPathPolys, which Detour does not flag as
    // partial when the search itself reached the goal.
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || m.polys[polyCount - 1] != endRef;
    if (partial) {
        // The search stopped short: walk to the point of its last polygon nearest the goal.
        float closest[3];
        if (dtStatusFailed(
                m.query->closestPointOnPoly(m.polys[polyCount - 1], &to.x, closest, nullptr)))
            return out.status_;
        to = Vec3{closest[0], closest[1], closest[2]};
    }
    int cornerCount = 0;
    st = m.query->findStraightPath(&from.x, &to.x, m.polys, polyCount, m.straight, m.straightFlags,
                                   m.straightRefs, &cornerCount, NavPath::kMaxCorners);
    if (dtStatusFailed(st) || cornerCount == 0) return out.status_;
    // Too many corners: the first kMaxCorners are kept, so the path ends before the goal even
    // though the corridor reaches it.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) partial = true;
    for (int i = 0; i < cornerCount; ++i)
        out.corners_.push_back(
            Vec3{m.straight[i * 3], m.straight[i * 3 + 1], m.straight[i * 3 + 2]});
    out.status_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out.status_;
}

std::filesystem::path NavMesh::cachePathFor(const std::filesystem::path& sceneFile) {
    std::filesystem::path p = sceneFile;
    // "yard.scene" gives "yard.navcache"; scenes that differ only in extension share one cache
    // file.
    p.replace_extension(".navcache");
    return p;
}

uint64_t NavMesh::cacheKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    return nav_detail::cacheKey(geometry, settings);
}

// Borrowed pointer: the next build or buildOrLoad frees the mesh and its query.
dtNavMesh* NavMesh::detourMesh() const {
    return impl_->mesh.get();
}
dtNavMeshQuery* NavMesh::detourQuery() const {
    return impl_->query.get();
}
const dtQueryFilter* NavMesh::detourFilter() const {
    return &impl_->filter;
}

}  // namespace hs
