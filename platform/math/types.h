#pragma once
// Vectors, rotations and colours of the engine: 32-bit floats throughout.
#define GLM_FORCE_XYZW_ONLY
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hs {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

/// A colour as given: components above 1 are kept (red is often written (255, 0, 0, 1)) and only
/// clamped when drawn.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

// The axes: +Y is up, +Z is forward, +X is right; a positive yaw turns forward towards +X and a
// positive pitch tips forward downwards.
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
Quat quatFromEuler(Vec3 degrees);
/// Euler angles in degrees (each in 0..360) of a rotation, the inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);

}  // namespace hs
