#include "platform/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/services/log.h"

namespace hs::nav_detail {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "positions are handed to Recast as float triples");

// Detour packs tile, polygon and salt into a 32-bit reference; the salt needs at least 10 bits.
constexpr int kRefBits = 22;
constexpr int kMaxTileBits = 14;

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

struct Tile {
    int x = 0, y = 0;
    std::vector<int> triangles;  // indices into the geometry, three per triangle
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
};

struct Grid {
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    float tileWorld = 0;
    int width = 1, height = 1;
};

rcConfig baseConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The border lets erosion and region building see past the tile edge, so tiles meet cleanly.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

void buildTile(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
               const rcConfig& base, const Grid& grid, Tile& tile,
               std::vector<unsigned char>& areas) {
    rcContext ctx(false);
    rcConfig cfg = base;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.bmin[0] + static_cast<float>(tile.x) * grid.tileWorld - border;
    cfg.bmin[1] = grid.bmin[1];
    cfg.bmin[2] = grid.bmin[2] + static_cast<float>(tile.y) * grid.tileWorld - border;
    cfg.bmax[0] = grid.bmin[0] + static_cast<float>(tile.x + 1) * grid.tileWorld + border;
    cfg.bmax[1] = grid.bmax[1];
    cfg.bmax[2] = grid.bmin[2] + static_cast<float>(tile.y + 1) * grid.tileWorld + border;

    const auto* verts = reinterpret_cast<const float*>(geometry.positions.data());
    const int nverts = static_cast<int>(geometry.positions.size());
    const int ntris = static_cast<int>(tile.triangles.size() / 3);
    if (ntris == 0) return;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        tile.error = "out of memory for the heightfield";
        return;
    }
    areas.assign(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tile.triangles.data(),
                            ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tile.triangles.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb)) {
        tile.error = "rasterizing failed";
        return;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        tile.error = "building the compact heightfield failed";
        return;
    }
    solid.reset();
    // Eroding by the agent radius is what keeps agents' centres a radius away from walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        tile.error = "building regions failed";
        return;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        tile.error = "building contours failed";
        return;
    }
    if (cset->nconts == 0) return;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        tile.error = "building polygons failed";
        return;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        tile.error = "building the height detail failed";
        return;
    }
    if (pmesh->npolys == 0) return;
    if (pmesh->nverts >= 0xffff) {
        tile.error = "too many vertices in one tile (use a smaller tile size)";
        return;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->areas[i] = kGroundArea;
        pmesh->flags[i] = kWalkableFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tile.x;
    params.tileY = tile.y;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        tile.error = "packing the tile failed";
        tile.data = nullptr;
        tile.size = 0;
    }
}

Status checkGeometry(const NavGeometry& g) {
    if (g.indices.size() % 3 != 0)
        return Status::error(
            fmt::format("navmesh geometry: {} indices is not a whole number of "
                        "triangles",
                        g.indices.size()));
    if (g.positions.size() >= static_cast<size_t>(INT32_MAX))
        return Status::error("navmesh geometry: too many positions");
    for (size_t i = 0; i < g.indices.size(); ++i)
        if (g.indices[i] >= g.positions.size())
            return Status::error(
                fmt::format("navmesh geometry: index {} (at {}) is out of range of {} positions",
                            g.indices[i], i, g.positions.size()));
    for (const Vec3& p : g.positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return Status::error("navmesh geometry: a position is not a finite number");
    return Status::ok();
}

// Floors wound the wrong way face down and silently vanish from the mesh: say so once.
void warnAboutWinding(const NavGeometry& g, float maxSlope) {
    const float limit = std::cos(maxSlope / 180.0f * 3.14159265f);
    size_t up = 0, down = 0;
    for (size_t i = 0; i < g.indices.size(); i += 3) {
        const Vec3& a = g.positions[g.indices[i]];
        const Vec3 n =
            glm::cross(g.positions[g.indices[i + 1]] - a, g.positions[g.indices[i + 2]] - a);
        const float len = glm::length(n);
        if (len <= 0.0f) continue;
        if (n.y / len > limit) ++up;
        if (-n.y / len > limit) ++down;
    }
    if (up == 0 && down > 0)
        log::warn(
            "navmesh geometry: no triangle faces up but {} face down; floors must run "
            "counter-clockwise seen from above (NavGeometry::flipWinding)",
            down);
}

}  // namespace

Status buildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                    dtNavMesh*& out, int threads) {
    out = nullptr;
    if (std::string problem = settings.problem(); !problem.empty())
        return Status::error("navmesh settings: " + problem);
    if (Status s = checkGeometry(geometry); !s) return s;
    warnAboutWinding(geometry, settings.agentMaxSlope);

    const rcConfig base = baseConfig(settings);
    Grid grid;
    if (!geometry.positions.empty())
        rcCalcBounds(reinterpret_cast<const float*>(geometry.positions.data()),
                     static_cast<int>(geometry.positions.size()), grid.bmin, grid.bmax);
    grid.tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    grid.width =
        std::max(1, static_cast<int>(std::ceil((grid.bmax[0] - grid.bmin[0]) / grid.tileWorld)));
    grid.height =
        std::max(1, static_cast<int>(std::ceil((grid.bmax[2] - grid.bmin[2]) / grid.tileWorld)));
    const long tileTotal = static_cast<long>(grid.width) * grid.height;
    if (tileTotal > (1L << kMaxTileBits))
        return Status::error(
            fmt::format("navmesh settings: {} x {} tiles is too many (use a larger "
                        "tile or cell size)",
                        grid.width, grid.height));

    std::vector<Tile> tiles(static_cast<size_t>(tileTotal));
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            Tile& t = tiles[static_cast<size_t>(y * grid.width + x)];
            t.x = x;
            t.y = y;
        }
    // Hand each triangle to every tile its bounds (plus the tile border) touch.
    const float border = static_cast<float>(base.borderSize) * base.cs;
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& p = geometry.positions[geometry.indices[i + k]];
            lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
            lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
        }
        auto cell = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tileWorld)), 0,
                              count - 1);
        };
        const int x0 = cell(lo[0] - border, grid.bmin[0], grid.width);
        const int x1 = cell(hi[0] + border, grid.bmin[0], grid.width);
        const int y0 = cell(lo[1] - border, grid.bmin[2], grid.height);
        const int y1 = cell(hi[1] + border, grid.bmin[2], grid.height);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                auto& tris = tiles[static_cast<size_t>(y * grid.width + x)].triangles;
                for (size_t k = 0; k < 3; ++k)
                    tris.push_back(static_cast<int>(geometry.indices[i + k]));
            }
    }

    // Tiles are independent, so they build on several threads; they join the mesh in grid order
    // afterwards, which keeps polygon references the same from build to build.
    std::atomic<size_t> next{0};
    auto work = [&] {
        std::vector<unsigned char> areas;
        for (size_t i = next++; i < tiles.size(); i = next++)
            buildTile(geometry, settings, base, grid, tiles[i], areas);
    };
    const size_t wanted =
        threads > 0 ? static_cast<size_t>(threads)
                    : std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
    const size_t threadCount = std::min(wanted, tiles.size());
    std::vector<std::thread> workers;
    for (size_t i = 1; i < threadCount; ++i) workers.emplace_back(work);
    work();
    for (auto& t : workers) t.join();

    auto freeTiles = [&] {
        for (Tile& t : tiles)
            if (t.data) dtFree(t.data), t.data = nullptr;
    };
    for (const Tile& t : tiles)
        if (!t.error.empty()) {
            freeTiles();
            return Status::error(fmt::format("navmesh tile ({}, {}): {}", t.x, t.y, t.error));
        }

    const int tileBits = std::min(
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileTotal)))), kMaxTileBits);
    dtNavMeshParams params{};
    rcVcopy(params.orig, grid.bmin);
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kRefBits - tileBits);
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        freeTiles();
        return Status::error("navmesh: Detour refused the mesh parameters");
    }
    for (Tile& t : tiles) {
        if (!t.data) continue;
        if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFreeNavMesh(mesh);
            freeTiles();
            return Status::error(fmt::format("navmesh tile ({}, {}): Detour refused it", t.x, t.y));
        }
        t.data = nullptr;  // owned by the mesh now
    }
    out = mesh;
    return Status::ok();
}

}  // namespace hs::nav_detail
