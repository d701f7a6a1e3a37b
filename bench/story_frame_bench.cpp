// A frame like the story scene's, through the whole engine: a 100 x 100 floor with 20 box
// obstacles, 12 chasers (each a trigger capsule, as the story's chasers are) that ask for a path to
// the moving player once a second (staggered) and follow it, the player's character mover walking a
// circle of radius 20 at 5 units/s with one ray cast a frame, 150 trigger volumes, 300 routines
// waiting 0.1-2 s in a loop, and a scene-wide find of 100 interactive objects each frame (and the
// same with the player standing still). BM_StoryFrameVsRaw runs the very same scene, from the same
// layout, written straight on Bullet and Detour next to it and prints both and their ratio.
// BM_StoryLikeFrameWithCast puts the game's own characters in eight stand-ins' place: five angry
// chasers (each following the moving player, so its destination changes every frame), a patrol
// walker, a creature after the player, a random walker, a watcher and the ghost.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/raw_crowd.h"
#include "bench/raw_walker.h"
#include "characters/ai.h"
#include "characters/ai_idle.h"
#include "characters/ai_patrool.h"
#include "characters/ai_pechka.h"
#include "characters/ai_simple.h"
#include "characters/ghost.h"
#include "characters/ghost_trig.h"
#include "core/game_controller.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/math/random.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"
#include "platform/world3d/navigation_system.h"

namespace hs {
namespace {

class BenchInteractive : public Component {
    HS_COMPONENT(BenchInteractive, Component)
};

class Finder : public Component {
    HS_COMPONENT(Finder, Component)
public:
    int found = 0;
    void update() override {
        found = 0;
        for (Component* c : world().componentsOf(classInfoOf<BenchInteractive>()))
            if (c->isActiveAndEnabled()) ++found;
    }
};

class Walker : public Component {
    HS_COMPONENT(Walker, Component)
public:
    float angle = 0.0f;
    bool hit = false;
    bool standing = false;  // only pressed to the ground, as an idle player is
    void update() override {
        const float dt = world().deltaTime();
        if (standing) {
            object().getComponent<CharacterController>()->move(Vec3(0.0f, -2.0f * dt, 0.0f));
            RaycastHit h;
            hit = physics::raycast(transform().position() + Vec3(0, 1.5f, 0), transform().forward(), h, 30.0f);
            return;
        }
        angle += 5.0f / 20.0f * dt;  // 5 units/s on a circle of radius 20
        const Vec3 target(20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle));
        Vec3 step = target - transform().position();
        step.y = -2.0f * dt;  // pressed to the ground as gravity would
        object().getComponent<CharacterController>()->move(step);
        RaycastHit h;
        hit = physics::raycast(transform().position() + Vec3(0, 1.5f, 0), transform().forward(), h, 30.0f);
    }
};

class Chaser : public Component {
    HS_COMPONENT(Chaser, Component)
public:
    Handle<Object> player;
    float offset = 0.0f;
    void start() override { startRoutine(chase()); }
    Routine chase() {
        co_await waitSeconds(offset);
        for (;;) {
            NavMeshAgent* a = object().getComponent<NavMeshAgent>();
            a->setDestination(player->transform().position());
            co_await waitSeconds(1.0f);
        }
    }
};

class Idler : public Component {
    HS_COMPONENT(Idler, Component)
public:
    void start() override { startRoutine(idle()); }
    Routine idle() {
        co_await waitSeconds(rng().range(0.1f, 2.0f));
        startRoutine(idle());
    }
};

// The household in place of stand-ins: five chasers hunting the walking player (a path query each
// once a second, a trigger each), a patrol walker, a creature following the player, a random
// walker, a watcher and the ghost; four stand-in chasers keep the yard at twelve agents.
void addCast(World& w, Object* player, Random& r) {
    Object* game = w.createObject("Game");
    auto* gc = game->addComponent<GameController>();
    gc->setEnabled(false);  // its routines stay off: the household is angry throughout
    gc->isAgressive = true;
    gc->slozhnost = 2;
    Object* body = w.createObject("Body", player);
    body->setTag("Player1");
    auto* bodyCol = body->addComponent<CapsuleCollider>();
    bodyCol->isTrigger = true;
    bodyCol->center = Vec3(0, 0.9f, 0);
    std::vector<Handle<Object>> stops;
    for (int i = 0; i < 3; ++i) {
        Object* wp = w.createObject("Wp" + std::to_string(i));
        wp->setTag("wp");
        wp->transform().setPosition(Vec3(r.range(-40.0f, 40.0f), 0.0f, r.range(-40.0f, 40.0f)));
        stops.emplace_back(wp);
        Object* pw = w.createObject("Patrol" + std::to_string(i));
        pw->setTag("patrolwayp");
        pw->transform().setPosition(Vec3(-35.0f + 30.0f * static_cast<float>(i), 0.0f, 35.0f));
    }
    auto agent = [&](const char* name, Vec3 at) {
        Object* o = w.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<NavMeshAgent>()->speed = 4.0f;
        return o;
    };
    for (int i = 0; i < 5; ++i) {
        Object* c = agent("Chaser", Vec3(-30.0f + 5.0f * static_cast<float>(i), 0.0f, -30.0f));
        auto* trig = c->addComponent<CapsuleCollider>();
        trig->isTrigger = true;
        trig->radius = 0.8f;
        trig->center = Vec3(0, 0.9f, 0);
        auto* ai = c->addComponent<AI>();
        ai->distance_patrol = 200.0f;
        ai->waypoints_group = "wp";
        ai->isIdle = true;
    }
    Object* walker = agent("Postman", Vec3(-35, 0, 35));
    walker->addComponent<AI_Patrool>()->nav = walker->getComponent<NavMeshAgent>();
    agent("Rat", Vec3(35, 0, -35))->addComponent<AI_Simple>();
    Object* stove = agent("Stove", Vec3(35, 0, 35));
    auto* pechka = stove->addComponent<AI_Pechka>();
    pechka->nav = stove->getComponent<NavMeshAgent>();
    pechka->waypoints = stops;
    pechka->waypoint_index = 1;
    Object* monster = w.createObject("Monster");
    monster->transform().setPosition(Vec3(0, 0, 45));
    w.createObject("Watcher")->addComponent<ai_idle>()->monster = monster;
    Object* ghostBody = w.createObject("GhostBody");
    ghostBody->transform().setPosition(Vec3(10, 4, 10));
    ghostBody->addComponent<SphereCollider>()->isTrigger = true;
    ghostBody->addComponent<GhostTrig>();
    Object* home = w.createObject("GhostHome");
    home->transform().setPosition(Vec3(10, 4, 10));
    auto* ghost = home->addComponent<Ghost>();
    ghost->ghost = ghostBody;
    ghost->nextPointTime = Vec2(1.0f, 3.0f);
}

// Where everything stands, the same for the engine's scene and the one written straight on the
// libraries.
struct StoryLayout {
    std::vector<Vec3> boxes;     // 3 x 2 x 3 obstacles, by centre
    std::vector<Vec3> triggers;  // 2 x 2 x 2 volumes, by centre
    Vec3 player{20.0f, 0.1f, 0.0f};
    std::array<Vec3, 12> chasers{};
    Random rest{7};  // the draws after the layout's, for the cast
};
constexpr Vec3 kBoxHalf{1.5f, 1.0f, 1.5f};
constexpr Vec3 kTriggerHalf{1.0f, 1.0f, 1.0f};
// The story's chasers: a trigger capsule of the agent's size around each.
constexpr float kChaserRadius = 0.8f, kChaserHeight = 1.8f, kChaserSpeed = 4.0f, kChaserAgentRadius = 0.4f;

const StoryLayout& storyLayout() {
    static const StoryLayout layout = [] {
        StoryLayout l;
        Random r(7);
        while (l.boxes.size() < 20) {
            // Obstacles stand off the player's circle, so the walk stays a circle.
            const Vec3 p(r.range(-45.0f, 45.0f), 1.0f, r.range(-45.0f, 45.0f));
            if (std::abs(std::hypot(p.x, p.z) - 20.0f) < 4.0f) continue;
            l.boxes.push_back(p);
        }
        for (int i = 0; i < 150; ++i) l.triggers.emplace_back(r.range(-48.0f, 48.0f), 1.0f, r.range(-48.0f, 48.0f));
        l.rest = r;
        for (int i = 0; i < 12; ++i) l.chasers[i] = Vec3(-30.0f + 5.0f * static_cast<float>(i), 0.0f, -30.0f);
        return l;
    }();
    return layout;
}

void buildStoryLikeScene(World& w, bool standing, bool cast = false) {
    const StoryLayout& l = storyLayout();
    w.beginBatch();
    Object* ground = w.createObject("Ground");
    ground->addComponent<NavMeshSurface>();
    auto* floor = ground->addComponent<BoxCollider>();
    floor->size = Vec3(100, 1, 100);
    floor->center = Vec3(0, -0.5f, 0);
    for (size_t i = 0; i < l.boxes.size(); ++i) {
        Object* box = w.createObject("Box" + std::to_string(i));
        box->transform().setPosition(l.boxes[i]);
        box->addComponent<BoxCollider>()->size = 2.0f * kBoxHalf;
    }
    for (size_t i = 0; i < l.triggers.size(); ++i) {
        Object* t = w.createObject("Trigger" + std::to_string(i));
        t->transform().setPosition(l.triggers[i]);
        auto* c = t->addComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = 2.0f * kTriggerHalf;
    }
    Object* player = w.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition(l.player);
    player->addComponent<CharacterController>()->center = Vec3(0, 1, 0);
    player->addComponent<Walker>()->standing = standing;
    Random r = l.rest;
    if (cast) addCast(w, player, r);
    for (size_t i = cast ? 8 : 0; i < l.chasers.size(); ++i) {
        Object* c = w.createObject("Chaser" + std::to_string(i));
        c->transform().setPosition(l.chasers[i]);
        auto* agent = c->addComponent<NavMeshAgent>();
        agent->speed = kChaserSpeed;
        agent->radius = kChaserAgentRadius;
        auto* capsule = c->addComponent<CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->radius = kChaserRadius;
        capsule->height = kChaserHeight;
        capsule->center = Vec3(0, kChaserHeight * 0.5f, 0);
        auto* ch = c->addComponent<Chaser>();
        ch->player = player;
        ch->offset = static_cast<float>(i) / 12.0f;
    }
    Object* idlers = w.createObject("Idlers");
    for (int i = 0; i < 300; ++i) idlers->addComponent<Idler>();
    for (int i = 0; i < 100; ++i) w.createObject("Interactive" + std::to_string(i))->addComponent<BenchInteractive>();
    w.createObject("Finder")->addComponent<Finder>();
    w.endBatch();
    w.system<NavigationSystem>()->rebuild(w, "");
}

// The same scene written straight on Bullet and Detour: the same objects from the same layout,
// the player's walker swept by hand, chasers asking the crowd for the player's position once a
// second, triggers confirmed from the step's contact manifolds, 300 plain timers for the routines
// and a loop over 100 flags for the find.
struct RawStoryFrame {
    static constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
    static constexpr int kWalkerGroup = btBroadphaseProxy::CharacterFilter;
    static constexpr int kChaserGroup = 64;

    explicit RawStoryFrame(bool standing) : standing(standing) {
        const StoryLayout& l = storyLayout();
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        NavGeometry g;
        addBox(Vec3(0, -0.5f, 0), Vec3(50, 0.5f, 50), false);
        g.addBox(Vec3(0, -0.5f, 0), Vec3(50, 0.5f, 50));
        for (const Vec3& b : l.boxes) {
            addBox(b, kBoxHalf, false);
            g.addBox(b, kBoxHalf);
        }
        for (const Vec3& t : l.triggers) addBox(t, kTriggerHalf, true);
        walker.body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(l.player.x, l.player.y + 1.0f, l.player.z)));
        world.addCollisionObject(&walker.body, kWalkerGroup, kTriggerGroup | kChaserGroup);

        if (!mesh.build(g, NavMeshBuildSettings{})) std::abort();
        crowd = dtAllocCrowd();
        crowd->init(16, 2.0f, mesh.detourMesh());
        crowd->getEditableFilter(0)->setIncludeFlags(nav_detail::kWalkableFlag);
        dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
        avoid.velBias = nav_detail::kAvoidanceVelocityBias;
        avoid.adaptiveDivs = nav_detail::kAvoidanceDivisions;
        avoid.adaptiveRings = nav_detail::kAvoidanceRings;
        avoid.adaptiveDepth = nav_detail::kAvoidanceDepth;
        crowd->setObstacleAvoidanceParams(0, &avoid);
        query = dtAllocNavMeshQuery();
        query->init(mesh.detourMesh(), 2048);
        filter.setIncludeFlags(nav_detail::kWalkableFlag);
        dtCrowdAgentParams params{};
        params.radius = kChaserAgentRadius;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = kChaserSpeed;
        params.collisionQueryRange = params.radius * nav_detail::kCollisionRangeInRadii;
        params.pathOptimizationRange = params.radius * nav_detail::kPathOptimizationRangeInRadii;
        params.separationWeight = nav_detail::kSeparationWeight;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        sparing.flags = params.updateFlags;
        for (size_t i = 0; i < chasers.size(); ++i) {
            float at[3];
            dtPolyRef ref = 0;
            query->findNearestPoly(&l.chasers[i].x, kSearch, &filter, &ref, at);
            chasers[i].agent = crowd->addAgent(at, &params);
            sparing.agents[i].index = chasers[i].agent;
            chasers[i].wait = static_cast<float>(i) / 12.0f;
            chasers[i].body.setCollisionShape(&chaserShape);
            chasers[i].body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            chasers[i].body.setActivationState(DISABLE_DEACTIVATION);
            chasers[i].body.setUserIndex(1);
            placeChaser(chasers[i]);
            world.addCollisionObject(&chasers[i].body, kChaserGroup, kWalkerGroup | kTriggerGroup);
        }
        for (float& t : timers) t = rng.range(0.1f, 2.0f);
        for (size_t i = 0; i < interactive.size(); ++i) interactive[i] = true;
        inside.reserve(512);
        previous.reserve(512);
    }
    ~RawStoryFrame() {
        for (Chaser& c : chasers) world.removeCollisionObject(&c.body);
        world.removeCollisionObject(&walker.body);
        for (auto& o : objects) world.removeCollisionObject(o.get());
        dtFreeNavMeshQuery(query);
        dtFreeCrowd(crowd);
    }

    void addBox(Vec3 center, Vec3 half, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), trigger ? kTriggerGroup : btBroadphaseProxy::StaticFilter,
                                 trigger ? (kWalkerGroup | kChaserGroup) : btBroadphaseProxy::AllFilter);
        if (trigger) o->setUserIndex(1);
        objects.push_back(std::move(o));
    }

    struct Chaser {
        int agent = -1;
        float wait = 0.0f;
        btCollisionObject body;
    };

    void placeChaser(Chaser& c) {
        const float* p = crowd->getAgent(c.agent)->npos;
        c.body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + kChaserHeight * 0.5f, p[2])));
    }

    void triggerPass() {
        inside.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (a->getUserIndex() != 1 && b->getUserIndex() != 1) continue;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < 0) {
                    inside.emplace_back(std::min(a, b), std::max(a, b));
                    break;
                }
        }
        std::sort(inside.begin(), inside.end());
        std::size_t same = 0;
        for (const auto& p : inside) same += std::binary_search(previous.begin(), previous.end(), p) ? 1 : 0;
        events += inside.size() + (previous.size() - same);
        std::swap(previous, inside);
    }

    void frame() {
        const float dt = kFrameTime;
        // Routines and the chasers' requests.
        for (float& t : timers)
            if ((t -= dt) <= 0.0f) t = rng.range(0.1f, 2.0f);
        const btVector3 at = walker.body.getWorldTransform().getOrigin();
        const float target[3] = {at.x(), at.y() - 1.0f, at.z()};
        for (size_t i = 0; i < chasers.size(); ++i) {
            Chaser& c = chasers[i];
            if ((c.wait -= dt) > 0.0f) continue;
            c.wait += 1.0f;
            dtPolyRef ref = 0;
            float onMesh[3];
            query->findNearestPoly(target, kSearch, &filter, &ref, onMesh);
            if (!ref) continue;
            sparing.wake(*crowd, i);
            crowd->requestMoveTarget(c.agent, ref, onMesh);
        }
        // The player's walk, its ray and the find.
        if (standing) {
            walker.move(world, objects.front().get(), btVector3(0, -2.0f * dt, 0));
        } else {
            angle += 5.0f / 20.0f * dt;
            const btVector3 to(20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle));
            btVector3 step = to - (at - btVector3(0, 1.0f, 0));
            step.setY(-2.0f * dt);
            walker.move(world, objects.front().get(), step);
        }
        const btVector3 eye = walker.body.getWorldTransform().getOrigin() + btVector3(0, 0.5f, 0);
        const btVector3 end = eye + btVector3(0, 0, 30.0f);
        btCollisionWorld::ClosestRayResultCallback ray(eye, end);
        ray.m_collisionFilterGroup = kWalkerGroup;  // the engine's rays meet triggers too
        world.rayTest(eye, end, ray);
        hits += ray.hasHit() ? 1 : 0;
        found = 0;
        for (bool on : interactive) found += on ? 1 : 0;
        // Navigation (spared as the engine's crowd is), then physics in fixed steps.
        sparing.beforeStep(*crowd);
        crowd->update(dt, nullptr);
        sparing.afterStep(*crowd);
        for (Chaser& c : chasers) {
            placeChaser(c);
            world.updateSingleAabb(&c.body);
        }
        accumulator += dt;
        while (accumulator >= 0.02f) {
            world.stepSimulation(0.02f, 0, 0.02f);
            triggerPass();
            accumulator -= 0.02f;
        }
    }

    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr float kSearch[3] = {2.0f, 4.0f, 2.0f};
    bool standing;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    bench::RawWalker walker{0.5f, 2.0f, 0.08f, 0.3f};
    btCapsuleShape chaserShape{kChaserRadius, kChaserHeight - 2 * kChaserRadius};
    NavMesh mesh;
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::array<Chaser, 12> chasers;
    bench::RawCrowdSparing<12> sparing;
    std::array<float, 300> timers{};
    std::array<bool, 100> interactive{};
    Random rng{11};
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> inside, previous;
    float angle = 0.0f, accumulator = 0.0f;
    std::uint64_t events = 0, hits = 0;
    int found = 0;
};

void measureFrame(benchmark::State& state, bool standing, bool cast) {
    World w;
    buildStoryLikeScene(w, standing, cast);
    w.runSeconds(5.0f);  // warm up: paths found, routines cycled, overlaps settled
    const auto before = bench::allocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        w.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
void BM_StoryLikeFrame(benchmark::State& state) {
    measureFrame(state, state.range(0) == 1, false);
}
// The same frame with the household, the lighter folk and the ghost in eight stand-ins' place.
void BM_StoryLikeFrameWithCast(benchmark::State& state) {
    measureFrame(state, state.range(0) == 1, true);
}
// Arg 0: the player walks its circle; 1: it stands still where it starts.
BENCHMARK(BM_StoryLikeFrameWithCast)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoryLikeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);


// The engine's frame and the bare libraries' frame of the same scene, interleaved in rounds of
// 200 frames so both meet the same state of the machine; the counters are microseconds of the
// thread's processor time a frame (time taken by other work on a shared machine left out) and
// their ratio. First arg as for BM_StoryLikeFrame; the second puts the cast in (the bare
// frame stays the one with twelve plain chasers: what the cast costs over them is the engine's).
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

void BM_StoryFrameVsRaw(benchmark::State& state) {
    using Clock = ThreadClock;
    const bool standing = state.range(0) == 1;
    World w;
    buildStoryLikeScene(w, standing, state.range(1) == 1);
    RawStoryFrame raw(standing);
    for (int i = 0; i < 300; ++i) {
        w.frame(1.0f / 60.0f);
        raw.frame();
    }
    Clock::duration engine{}, bare{};
    size_t frames = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        for (int i = 0; i < 200; ++i) w.frame(1.0f / 60.0f);
        const auto b = Clock::now();
        for (int i = 0; i < 200; ++i) raw.frame();
        engine += b - a;
        bare += Clock::now() - b;
        frames += 200;
    }
    const double n = static_cast<double>(frames);
    const double e = std::chrono::duration<double, std::micro>(engine).count() / n;
    const double r = std::chrono::duration<double, std::micro>(bare).count() / n;
    state.counters["engine_us"] = e;
    state.counters["raw_us"] = r;
    state.counters["engine/raw"] = e / r;
    benchmark::DoNotOptimize(raw.hits);
}
BENCHMARK(BM_StoryFrameVsRaw)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
