#pragma once
// Plain data of the physics layer: collider handles, shapes, descriptions, query hits, trigger
// events and the layer matrix. Nothing here knows Bullet or scene objects.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/types.h"

namespace hs {

inline constexpr int kLayerCount = 32;
/// Colliders on this layer are left out of ray casts made with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

/// A collider of one PhysicsWorld. An id of a removed collider stays invalid for good.
struct ColliderId {
    std::uint32_t index = 0;  // slot + 1, so a default id names nothing
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const ColliderId&) const = default;
};

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, TriangleMesh };

/// A collision shape in its object's space, before the object's scale is applied.
struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{0.5f};       // box
    float radius = 0.5f;          // sphere, capsule
    float height = 2.0f;          // capsule: whole length along its object's Y axis, caps included
    Vec3 center{0.0f};            // offset of the shape from its object's origin
    std::vector<Vec3> positions;  // triangle mesh
    std::vector<std::uint32_t> indices;  // triangle mesh, three per triangle

    static Shape box(Vec3 halfExtents, Vec3 center = Vec3(0.0f));
    static Shape sphere(float radius, Vec3 center = Vec3(0.0f));
    static Shape capsule(float radius, float height, Vec3 center = Vec3(0.0f));
    static Shape mesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);
};

/// How a collider's owner moves.
enum class Motion : std::uint8_t {
    Static,     // never moves by itself; moving it by hand is a teleport that triggers ignore
    Kinematic,  // follows the transform its caller sets; counts as moving for triggers
    Dynamic,    // a rigid body moved by the simulation
    Character,  // a CharacterMover's capsule, moved by its move()
};

/// Settings of a Dynamic collider's rigid body.
struct BodySettings {
    float mass = 1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    Vec3 velocity{0.0f};
};

/// How a collider's surface meets another's. Two colliders' friction and restitution combine as
/// their product; their rolling friction as each one's rolling friction times the other's friction,
/// so a ball rolls to rest on a surface with friction when it or the surface resists rolling.
struct PhysicsMaterial {
    float friction = 0.6f;
    float rollingFriction = 0.01f;  // resists rolling and spinning in place
    float restitution = 0.0f;       // 0: no bounce, 1: bounces back as fast as it came
};

struct ColliderDesc {
    Shape shape;
    Motion motion = Motion::Static;
    bool trigger = false;
    bool enabled = true;
    int layer = 0;
    void* user = nullptr;  // the component that owns the collider
    std::uint64_t userId = 0;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    BodySettings body;  // read for Dynamic colliders only
    PhysicsMaterial material;
};

struct RayHit {
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    ColliderId collider;
};

enum class TriggerPhase : std::uint8_t { Enter, Stay, Leave };

/// One change of an overlap with a trigger volume; `trigger` is the trigger collider (the older
/// one when both are triggers) and `other` the collider it overlaps.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId trigger;
    ColliderId other;
};

/// Which layers collide with (and overlap) which. Symmetric: setting a pair sets both ways.
class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(kAllLayers); }
    void set(int a, int b, bool collide);
    bool collides(int a, int b) const { return (rows_[index(a)] >> index(b)) & 1u; }
    /// The layers that `layer` collides with, one bit each.
    std::uint32_t mask(int layer) const { return rows_[index(layer)]; }

  private:
    static int index(int layer) { return layer & (kLayerCount - 1); }
    std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace hs
