#pragma once
// Small builders for physics tests: a floor, boxes, spheres and an event reader.
#include <string>

#include "platform/physics/physics_world.h"

namespace hs::physics_test {

inline constexpr float kStep = 0.02f;

inline ColliderId addBox(PhysicsWorld& world, Vec3 position, Vec3 halfExtents,
                         Motion motion = Motion::Static, bool trigger = false, int layer = 0,
                         Quat rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    ColliderDesc d;
    d.shape = Shape::box(halfExtents);
    d.motion = motion;
    d.trigger = trigger;
    d.layer = layer;
    d.position = position;
    d.rotation = rotation;
    return world.createCollider(std::move(d));
}

inline ColliderId addSphere(PhysicsWorld& world, Vec3 position, float radius,
                            Motion motion = Motion::Static, bool trigger = false, int layer = 0) {
    ColliderDesc d;
    d.shape = Shape::sphere(radius);
    d.motion = motion;
    d.trigger = trigger;
    d.layer = layer;
    d.position = position;
    return world.createCollider(std::move(d));
}

/// A 100 × 100 floor whose top is at y = 0.
inline ColliderId addFloor(PhysicsWorld& world, int layer = 0) {
    return addBox(world, Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f), Motion::Static, false,
                  layer);
}

/// The last step's event between `trigger` and `other` as one letter: Enter, Stay, Leave or -.
inline char eventBetween(const PhysicsWorld& world, ColliderId trigger, ColliderId other) {
    for (const TriggerEvent& e : world.triggerEvents()) {
        if (!(e.trigger == trigger && e.other == other) &&
            !(e.trigger == other && e.other == trigger))
            continue;
        return e.phase == TriggerPhase::Enter ? 'E' : e.phase == TriggerPhase::Stay ? 'S' : 'L';
    }
    return '-';
}

}  // namespace hs::physics_test
