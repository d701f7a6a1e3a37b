// Navigation cost of a story-like frame: 12 chasers on a 100 x 100 yard with 20 boxes, each asking
// for a path to a target walking a circle once a second (staggered) and following it; the same work
// on Detour's crowd directly, as the yardstick for the engine layer; and the build of a 150 x 150
// homestead, from scratch and from its cache.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <RecastAlloc.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bench/alloc_counter.h"
#include "bench/raw_crowd.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/services/log.h"

namespace {

using namespace hs;

// Recast and Detour allocate through malloc behind their own hooks, out of operator new's sight.
void* detourAlloc(size_t size, dtAllocHint) {
    hs::bench::countAllocation();
    return std::malloc(size);
}
void* recastAlloc(size_t size, rcAllocHint) {
    hs::bench::countAllocation();
    return std::malloc(size);
}
void libraryFree(void* p) {
    std::free(p);
}
// Both crowd benchmarks call this before they touch the mesh or a crowd, so that Detour's blocks
// come from detourAlloc and go back through the matching free.
void countLibraryAllocations() {
    dtAllocSetCustom(detourAlloc, libraryFree);
    rcAllocSetCustom(recastAlloc, libraryFree);
}

constexpr int kAgents = 12;
constexpr float kFrame = 1.0f / 60.0f;
// 600 frames of 1/60 s are 10 s, in which each agent asks for a path ten times.
constexpr int kWarmupFrames = 600;
const Vec3 kSearch{2.0f, 4.0f, 2.0f};

// A small repeatable generator: the state wraps modulo 2^32, and its top 24 bits, which a float
// holds exactly, are divided by 2^24, so next() is at least 0 and below 1.
struct Lcg {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// Builds the ground and its obstacles from centres and half sizes; the ground's top lies at height
// 0. Everything random comes from the seed, so the two homestead benchmarks, which pass the same
// arguments, get the same yard.
NavGeometry yard(float size, int boxes, int fences, uint32_t seed) {
    NavGeometry g;
    const float half = size * 0.5f;
    g.addBox({0.0f, -0.1f, 0.0f}, {half, 0.1f, half});
    Lcg rng{seed};
    for (int i = 0; i < boxes; ++i) {
        // Drawn once and used both as centre height and as half height, so the box stands on the
        // ground: 1.5 gives a box from 0 to 3.
        const float h = rng.range(0.5f, 2.0f);
        g.addBox({rng.range(-half + 5, half - 5), h, rng.range(-half + 5, half - 5)},
                 {rng.range(0.5f, 2.0f), h, rng.range(0.5f, 2.0f)});
    }
    for (int i = 0; i < fences; ++i) {
        // Fences alternate between the two axes. len is a half length of at most 10 and centres
        // keep 12 from the edge, so a fence ends inside the ground.
        const bool alongX = (i % 2) == 0;
        const float len = rng.range(4.0f, 10.0f);
        g.addBox({rng.range(-half + 12, half - 12), 0.75f, rng.range(-half + 12, half - 12)},
                 alongX ? Vec3{len, 0.75f, 0.1f} : Vec3{0.1f, 0.75f, len});
    }
    return g;
}

// Built on first use and kept, so both crowd benchmarks run on the same mesh and neither times its
// building. A failed build aborts, as there would be nothing to measure.
NavMesh& chaseMesh() {
    static NavMesh mesh = [] {
        NavMesh m;
        if (!m.build(yard(100.0f, 20, 0, 7), NavMeshBuildSettings{})) std::abort();
        return m;
    }();
    return mesh;
}

// The player walks a circle of radius 20 at 5 units per second.
Vec3 targetAt(int frame) {
    // Speed over radius is 5 / 20 = 0.25 radians a second, so a full circle takes about 25 s.
    const float angle = static_cast<float>(frame) * kFrame * (5.0f / 20.0f);
    return {20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle)};
}
Vec3 agentStart(int i) {
    const float angle = static_cast<float>(i) * (6.2831853f / kAgents);
    return {38.0f * std::cos(angle), 0.0f, 38.0f * std::sin(angle)};
}
// Agent 0 asks at frames 0, 60, 120 and agent 11 at 55, 115, so at most one asks in a frame.
// Twelve agents times 5 fill the 60 frames exactly; an agent numbered 12 would never ask.
bool asksThisFrame(int agent, int frame) {
    return frame % 60 == agent * 5;
}

void BM_NavCrowdFrame(benchmark::State& state) {
    countLibraryAllocations();
    NavMesh& mesh = chaseMesh();
    NavCrowd crowd(mesh, 16);
    std::array<NavAgentId, kAgents> ids;
    for (int i = 0; i < kAgents; ++i) ids[i] = crowd.add(agentStart(i), NavAgentParams{});
    NavPath path;
    int frame = 0;
    float sink = 0.0f;
    auto step = [&] {
        const Vec3 target = targetAt(frame);
        for (int i = 0; i < kAgents; ++i)
            if (asksThisFrame(i, frame) &&
                crowd.calculatePath(ids[i], target, path) != NavPathStatus::Invalid)
                crowd.setDestination(ids[i], target);
        crowd.update(kFrame);
        for (const NavAgentId id : ids) sink += crowd.position(id).x + crowd.yaw(id);
        ++frame;
    };
    // Run before the first count is read, so allocations made while the crowd settles stay out of
    // the figure.
    for (int i = 0; i < kWarmupFrames; ++i) step();
    const uint64_t before = hs::bench::allocationCount();
    for (auto _ : state) step();
    benchmark::DoNotOptimize(sink);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(hs::bench::allocationCount() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavCrowdFrame)->Unit(benchmark::kMicrosecond);

// The same frame written straight against Detour, with the crowd set up and spared as NavCrowd
// sets it up and spares it.
void BM_DetourCrowdFrame(benchmark::State& state) {
    countLibraryAllocations();
    NavMesh& mesh = chaseMesh();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(16, 2.0f, mesh.detourMesh());
    crowd->getEditableFilter(0)->setIncludeFlags(nav_detail::kWalkableFlag);
    // Slot 0 is copied, changed in a few fields and put back; the agents use it, and filter 0,
    // because params{} leaves both of their type fields at zero.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = nav_detail::kAvoidanceVelocityBias;
    avoid.adaptiveDivs = nav_detail::kAvoidanceDivisions;
    avoid.adaptiveRings = nav_detail::kAvoidanceRings;
    avoid.adaptiveDepth = nav_detail::kAvoidanceDepth;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh.detourMesh(), 2048);
    dtQueryFilter filter;
    filter.setIncludeFlags(nav_detail::kWalkableFlag);

    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = params.radius * nav_detail::kCollisionRangeInRadii;
    params.pathOptimizationRange = params.radius * nav_detail::kPathOptimizationRangeInRadii;
    params.separationWeight = nav_detail::kSeparationWeight;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    std::array<int, kAgents> idx;
    hs::bench::RawCrowdSparing<kAgents> sparing;
    sparing.flags = params.updateFlags;
    for (int i = 0; i < kAgents; ++i) {
        float at[3];
        dtPolyRef ref = 0;
        const Vec3 start = agentStart(i);
        query->findNearestPoly(&start.x, &kSearch.x, &filter, &ref, at);
        idx[i] = crowd->addAgent(at, &params);
        sparing.agents[static_cast<size_t>(i)].index = idx[i];
    }
    std::array<dtPolyRef, 256> polys;
    std::array<float, 256 * 3> corners;
    std::array<unsigned char, 256> flags;
    std::array<dtPolyRef, 256> cornerRefs;
    int frame = 0;
    float sink = 0.0f;
    auto step = [&] {
        const Vec3 target = targetAt(frame);
        for (int i = 0; i < kAgents; ++i) {
            if (!asksThisFrame(i, frame)) continue;
            const dtCrowdAgent* ag = crowd->getAgent(idx[i]);
            dtPolyRef startRef = 0, endRef = 0;
            float from[3], to[3];
            query->findNearestPoly(ag->npos, &kSearch.x, &filter, &startRef, from);
            query->findNearestPoly(&target.x, &kSearch.x, &filter, &endRef, to);
            // A zero reference means no walkable polygon was found within kSearch of the point;
            // the agent then keeps the target it had.
            if (!startRef || !endRef) continue;
            int n = 0, nc = 0;
            const dtStatus st =
                query->findPath(startRef, endRef, from, to, &filter, polys.data(), &n, 256);
            if (dtStatusFailed(st) || n == 0) continue;
            float end[3] = {to[0], to[1], to[2]};
            // A path to an unreachable or too distant target is partial and stops at another
            // polygon. Its end is then moved onto that last polygon, so the straight path stays
            // within the corridor.
            if (polys[n - 1] != endRef) query->closestPointOnPoly(polys[n - 1], to, end, nullptr);
            query->findStraightPath(from, end, polys.data(), n, corners.data(), flags.data(),
                                    cornerRefs.data(), &nc, 256);
            sparing.wake(*crowd, static_cast<size_t>(i));
            crowd->requestMoveTarget(idx[i], endRef, to);
        }
        sparing.beforeStep(*crowd);
        crowd->update(kFrame, nullptr);
        sparing.afterStep(*crowd);
        for (const int i : idx) sink += crowd->getAgent(i)->npos[0];
        ++frame;
    };
    for (int i = 0; i < kWarmupFrames; ++i) step();
    const uint64_t before = hs::bench::allocationCount();
    for (auto _ : state) step();
    benchmark::DoNotOptimize(sink);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(hs::bench::allocationCount() - before),
                           benchmark::Counter::kAvgIterations);
    // The crowd and query are owned here, while the mesh they point to belongs to chaseMesh() and
    // stays.
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_DetourCrowdFrame)->Unit(benchmark::kMicrosecond);

// 150 x 150 with 30 boxes and 10 fences; argument: build threads (0 = the default).
void BM_BuildHomestead(benchmark::State& state) {
    const NavGeometry g = yard(150.0f, 30, 10, 11);
    int polys = 0;
    for (auto _ : state) {
        dtNavMesh* mesh = nullptr;
        if (!nav_detail::buildNavMesh(g, NavMeshBuildSettings{}, mesh,
                                      static_cast<int>(state.range(0))))
            state.SkipWithError("build failed");
        // Counting polygons and freeing the mesh are kept off the clock. The count restarts each
        // time, so the counter shows one build.
        state.PauseTiming();
        polys = 0;
        // Tile slots may be empty, with a null header. The cast to const picks the public getTile;
        // the other overload is private to Detour.
        for (int i = 0; mesh && i < mesh->getMaxTiles(); ++i)
            if (const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh)->getTile(i); t->header)
                polys += t->header->polyCount;
        dtFreeNavMesh(mesh);
        state.ResumeTiming();
    }
    state.counters["polys"] = polys;
}
BENCHMARK(BM_BuildHomestead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LoadHomesteadFromCache(benchmark::State& state) {
    const NavGeometry g = yard(150.0f, 30, 10, 11);
    const auto path = std::filesystem::temp_directory_path() / "hs_bench_homestead.navcache";
    {
        // Makes sure the cache file exists before the timing starts; its own mesh is gone by the
        // time the loop runs.
        NavMesh first;
        if (!first.buildOrLoad(g, NavMeshBuildSettings{}, path))
            state.SkipWithError("build failed");
    }
    for (auto _ : state) {
        NavMesh mesh;
        mesh.buildOrLoad(g, NavMeshBuildSettings{}, path);
        // Without this a rebuild after a refused cache would be timed as if it were a load.
        if (!mesh.loadedFromCache()) state.SkipWithError("cache not used");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadHomesteadFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
