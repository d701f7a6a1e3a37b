// A frame like the story scene's, through the whole engine: a 100 x 100 floor with 20 box
// obstacles, 12 chasers that ask for a path to the moving player once a second (staggered) and
// follow it, the player's character mover walking a circle of radius 20 at 5 units/s with one ray
// cast a frame, 150 trigger volumes, 300 routines waiting 0.1-2 s in a loop, and a scene-wide
// find of 100 interactive objects each frame (and the same with the player standing still). Compare with BM_PhysicsFrameBulletDirect plus
// BM_DetourCrowdFrame: the same physics and navigation work without the engine layer.
// BM_StoryLikeFrameWithCast puts the game's own characters in eight stand-ins' place: five angry
// chasers (each following the moving player, so its destination changes every frame), a patrol
// walker, a creature after the player, a random walker, a watcher and the ghost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "characters/ai.h"
#include "characters/ai_idle.h"
#include "characters/ai_patrool.h"
#include "characters/ai_pechka.h"
#include "characters/ai_simple.h"
#include "characters/ghost.h"
#include "characters/ghost_trig.h"
#include "core/game_controller.h"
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

void buildStoryLikeScene(World& w, bool standing, bool cast = false) {
    w.beginBatch();
    Object* ground = w.createObject("Ground");
    ground->addComponent<NavMeshSurface>();
    auto* floor = ground->addComponent<BoxCollider>();
    floor->size = Vec3(100, 1, 100);
    floor->center = Vec3(0, -0.5f, 0);
    Random r(7);
    for (int i = 0; i < 20;) {
        // Obstacles stand off the player's circle, so the walk stays a circle.
        const Vec3 p(r.range(-45.0f, 45.0f), 1.0f, r.range(-45.0f, 45.0f));
        if (std::abs(std::hypot(p.x, p.z) - 20.0f) < 4.0f) continue;
        Object* box = w.createObject("Box" + std::to_string(i++));
        box->transform().setPosition(p);
        box->addComponent<BoxCollider>()->size = Vec3(3, 2, 3);
    }
    for (int i = 0; i < 150; ++i) {
        Object* t = w.createObject("Trigger" + std::to_string(i));
        t->transform().setPosition(Vec3(r.range(-48.0f, 48.0f), 1.0f, r.range(-48.0f, 48.0f)));
        auto* c = t->addComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = Vec3(2, 2, 2);
    }
    Object* player = w.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition(Vec3(20, 0.1f, 0));
    player->addComponent<CharacterController>()->center = Vec3(0, 1, 0);
    player->addComponent<Walker>()->standing = standing;
    if (cast) addCast(w, player, r);
    for (int i = cast ? 8 : 0; i < 12; ++i) {
        Object* c = w.createObject("Chaser" + std::to_string(i));
        c->transform().setPosition(Vec3(-30.0f + 5.0f * static_cast<float>(i), 0.0f, -30.0f));
        c->addComponent<NavMeshAgent>()->speed = 4.0f;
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

}  // namespace
}  // namespace hs
