// The physics of a story-like frame: a 100 × 100 floor with 20 box obstacles and 150 trigger
// volumes, the player's character mover walking a circle of radius 20 at 5 units/s with one ray
// cast a frame, fixed steps of 0.02 at 60 frames a second. Once through the engine's physics
// layer and once driven directly on Bullet, so the layer's cost can be read as a ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/raw_walker.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/world3d/colliders.h"

namespace {

using hs::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kCircle = 20.0f;
constexpr float kSpeed = 5.0f;
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kSkin = 0.08f;
constexpr float kStepOffset = 0.3f;

// Bullet allocates from the engine's block pool (platform/physics/bullet_allocator.h), here on
// the bare-Bullet side too; the pool takes its chunks and large blocks through operator new, so
// the allocation counter sees every time Bullet's memory grows.

struct Box {
    Vec3 center;
    Vec3 half;
};

struct Scene {
    std::vector<Box> obstacles;
    std::vector<Box> triggers;
};

// The same scene every run: obstacles kept off the walked circle, triggers scattered with a
// few on it so the walk enters and leaves some every lap.
Scene makeScene() {
    std::uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    Scene s;
    while (s.obstacles.size() < 20) {
        const Vec3 c(next(-45, 45), 0, next(-45, 45));
        if (std::fabs(std::hypot(c.x, c.z) - kCircle) < 4.0f) continue;
        const Vec3 half(next(0.5f, 1.5f), next(0.5f, 1.0f), next(0.5f, 1.5f));
        s.obstacles.push_back({Vec3(c.x, half.y, c.z), half});
    }
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * float(i) / 12.0f + 0.1f;
        s.triggers.push_back(
            {Vec3(kCircle * std::cos(a), 1.0f, kCircle * std::sin(a)), Vec3(0.75f, 1.0f, 0.75f)});
    }
    while (s.triggers.size() < 150) {
        const Vec3 c(next(-48, 48), 1.0f, next(-48, 48));
        s.triggers.push_back({c, Vec3(next(0.3f, 1.0f), 1.0f, next(0.3f, 1.0f))});
    }
    return s;
}

// Where the walker heads this frame: a little ahead on the circle, at walking speed.
Vec3 walkStep(Vec3 position, float time) {
    const float a = kSpeed * time / kCircle;
    const Vec3 target(kCircle * std::cos(a), 0.0f, kCircle * std::sin(a));
    Vec3 to = target - Vec3(position.x, 0.0f, position.z);
    const float d = std::hypot(to.x, to.z);
    if (d > 1e-4f) to *= std::min(kSpeed * kFrame, d) / d;
    return to;
}

// A few thrown bodies: every second one of them is thrown again from the circle's centre.
constexpr int kThrowFrames = 60;
Vec3 throwFrom(int body) {
    return Vec3(float(body) - 2.0f, 1.5f, 0.0f);
}
Vec3 throwVelocity(int throwNumber) {
    const float a = 0.7f * float(throwNumber);
    return Vec3(6.0f * std::cos(a), 4.0f, 6.0f * std::sin(a));
}

// ---- through the engine's layer -----------------------------------------------------------

struct LayerFrame {
    explicit LayerFrame(int bodyCount) {
        const Scene scene = makeScene();
        addBox({Vec3(0, -0.5f, 0), Vec3(50, 0.5f, 50)}, false);
        for (const Box& b : scene.obstacles) addBox(b, false);
        for (const Box& b : scene.triggers) addBox(b, true);
        hs::CharacterSettings s;
        s.radius = kRadius;
        s.height = kHeight;
        s.center = Vec3(0, kHeight * 0.5f, 0);
        s.skinWidth = kSkin;
        s.stepOffset = kStepOffset;
        mover = std::make_unique<hs::CharacterMover>(world, s, Vec3(kCircle, 0.0f, 0.0f));
        for (int i = 0; i < bodyCount; ++i) {
            hs::ColliderDesc d;
            d.shape = hs::Shape::box(Vec3(0.2f));
            d.motion = hs::Motion::Dynamic;
            d.position = throwFrom(i);
            bodies.push_back(world.createCollider(std::move(d)));
        }
    }

    void throwBodies() {
        if (bodies.empty() || ++frames % kThrowFrames != 0) return;
        const int n = int(frames / kThrowFrames);
        const int i = n % int(bodies.size());
        world.setTransform(bodies[i], throwFrom(i), hs::Quat(1, 0, 0, 0));
        world.setVelocity(bodies[i], throwVelocity(n));
        world.setAngularVelocity(bodies[i], Vec3(0.0f));
    }

    void addBox(const Box& b, bool trigger) {
        hs::ColliderDesc d;
        d.shape = hs::Shape::box(b.half);
        d.position = b.center;
        d.trigger = trigger;
        world.createCollider(std::move(d));
    }

    void frame() {
        throwBodies();
        accumulator += kFrame;
        while (accumulator >= kStep) {
            world.step(kStep);
            events += world.triggerEvents().size();
            accumulator -= kStep;
        }
        time += kFrame;
        fall = mover->isGrounded() ? -2.0f : fall - 9.81f * kFrame;
        const Vec3 side = walkStep(mover->position(), time);
        mover->move(side + Vec3(0.0f, fall * kFrame, 0.0f), kFrame);
        const Vec3 eye = mover->position() + Vec3(0.0f, 1.6f, 0.0f);
        const auto hit = world.raycast(eye, side);
        hits += hit ? 1 : 0;
    }

    hs::PhysicsWorld world;
    std::unique_ptr<hs::CharacterMover> mover;
    std::vector<hs::ColliderId> bodies;
    std::uint64_t frames = 0;
    float accumulator = 0.0f, time = 0.0f, fall = 0.0f;
    std::uint64_t events = 0, hits = 0;
};

// ---- directly on Bullet -------------------------------------------------------------------

// The same work as plainly as Bullet allows: triggers are objects without contact response that
// only pair with the walker, confirmed by the step's contact manifolds; the walker sweeps its
// capsule up, across (sliding) and down; the ray is Bullet's closest-hit ray test.
struct BulletFrame {
    static constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
    static constexpr int kWalkerGroup = btBroadphaseProxy::CharacterFilter;

    explicit BulletFrame(int bodyCount) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        const Scene scene = makeScene();
        addBox({Vec3(0, -0.5f, 0), Vec3(50, 0.5f, 50)}, false);
        for (const Box& b : scene.obstacles) addBox(b, false);
        for (const Box& b : scene.triggers) addBox(b, true);
        walker.body.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                             btVector3(kCircle, kHeight * 0.5f + kSkin, 0)));
        world.addCollisionObject(&walker.body, kWalkerGroup, kTriggerGroup);
        inside.reserve(256);
        previous.reserve(256);
        for (int i = 0; i < bodyCount; ++i) {
            btVector3 inertia;
            bodyShape.calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &bodyShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vec3 p = throwFrom(i);
            body->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setCcdMotionThreshold(0.1f);
            body->setCcdSweptSphereRadius(0.16f);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }

    void throwBodies() {
        if (bodies.empty() || ++frames % kThrowFrames != 0) return;
        const int n = int(frames / kThrowFrames);
        const int i = n % int(bodies.size());
        const Vec3 p = throwFrom(i), v = throwVelocity(n);
        btRigidBody& b = *bodies[i];
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.setLinearVelocity(btVector3(v.x, v.y, v.z));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.activate(true);
        world.updateSingleAabb(&b);
    }

    ~BulletFrame() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&walker.body);
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    void addBox(const Box& b, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                         btVector3(b.center.x, b.center.y, b.center.z)));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // Asleep, as Bullet puts static rigid bodies, so the step skips their boxes.
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), trigger ? kTriggerGroup : btBroadphaseProxy::StaticFilter,
                                 trigger ? kWalkerGroup : btBroadphaseProxy::AllFilter);
        if (trigger) o->setUserIndex(1);
        objects.push_back(std::move(o));
    }

    void move(btVector3 d) { walker.move(world, objects.front().get(), d); }

    void triggerPass() {
        // Enter, stay and leave from the pairs whose manifolds have a real contact.
        inside.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            const btCollisionObject* t = a->getUserIndex() == 1 ? a : b;
            if (t->getUserIndex() != 1) continue;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < 0) {
                    inside.push_back(t);
                    break;
                }
        }
        std::sort(inside.begin(), inside.end());
        std::size_t same = 0;
        for (const btCollisionObject* t : inside)
            same += std::binary_search(previous.begin(), previous.end(), t) ? 1 : 0;
        events += inside.size() + (previous.size() - same);
        std::swap(previous, inside);
    }

    void frame() {
        throwBodies();
        accumulator += kFrame;
        while (accumulator >= kStep) {
            world.stepSimulation(kStep, 0, kStep);
            triggerPass();
            accumulator -= kStep;
        }
        time += kFrame;
        fall = walker.grounded ? -2.0f : fall - 9.81f * kFrame;
        const btVector3 c = walker.body.getWorldTransform().getOrigin();
        const Vec3 side = walkStep(Vec3(c.x(), 0, c.z()), time);
        move(btVector3(side.x, fall * kFrame, side.z));
        const btVector3 eye = walker.body.getWorldTransform().getOrigin() + btVector3(0, 0.7f, 0);
        const btVector3 dir = btVector3(side.x, side.y, side.z).normalized();
        // The layer's rays are unlimited; cut at the floor's extent as a direct user would.
        const btVector3 to = eye + dir * 150.0f;
        btCollisionWorld::ClosestRayResultCallback ray(eye, to);
        world.rayTest(eye, to, ray);
        hits += ray.hasHit() ? 1 : 0;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    hs::bench::RawWalker walker{kRadius, kHeight, kSkin, kStepOffset};
    btBoxShape bodyShape{btVector3(0.2f, 0.2f, 0.2f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::uint64_t frames = 0;
    std::vector<const btCollisionObject*> inside, previous;
    float accumulator = 0.0f, time = 0.0f, fall = 0.0f;
    std::uint64_t events = 0, hits = 0;
};

template <class Frame>
void runFrames(benchmark::State& state) {
    Frame scene(static_cast<int>(state.range(0)));
    // A lap and a half first, so every buffer has reached its steady size.
    for (int i = 0; i < 2000; ++i) scene.frame();
    const std::uint64_t before = hs::bench::allocationCount();
    const std::uint64_t eventsBefore = scene.events;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scene.frame();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["allocs/frame"] = static_cast<double>(hs::bench::allocationCount() - before) / n;
    state.counters["events/frame"] = static_cast<double>(scene.events - eventsBefore) / n;
    benchmark::DoNotOptimize(scene.hits);
}

void BM_PhysicsFrameLayer(benchmark::State& state) {
    runFrames<LayerFrame>(state);
}
void BM_PhysicsFrameBulletDirect(benchmark::State& state) {
    runFrames<BulletFrame>(state);
}

// The argument is the number of thrown rigid bodies besides the walker.
BENCHMARK(BM_PhysicsFrameLayer)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsFrameBulletDirect)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace hs {
namespace {

// A scene of many still colliders and one box carried along a circle by its parent: what a frame
// costs the physics when nearly nothing moves. The argument is the number of still colliders.
class Carrier : public Component {
    HS_COMPONENT(Carrier, Component)
public:
    float angle = 0.0f;
    void update() override {
        angle += world().deltaTime();
        transform().setPosition(Vec3(10.0f * std::cos(angle), 1.0f, 10.0f * std::sin(angle)));
    }
};

void BM_StillCollidersFrame(benchmark::State& state) {
    World w;
    w.beginBatch();
    const int n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::sqrt(static_cast<float>(n))) + 1;
    for (int i = 0; i < n; ++i) {
        Object* o = w.createObject("Still");
        o->transform().setPosition(Vec3(3.0f * float(i % side), -5.0f, 3.0f * float(i / side)));
        o->addComponent<BoxCollider>();
    }
    Object* carrier = w.createObject("Carrier");
    carrier->addComponent<Carrier>();
    Object* box = w.createObject("Carried");
    box->setParent(carrier, false);
    box->addComponent<BoxCollider>()->isTrigger = true;
    w.endBatch();
    w.runSeconds(1.0f);
    const auto before = bench::allocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        w.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_StillCollidersFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
