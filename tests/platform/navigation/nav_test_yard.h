#pragma once
// The small yard the navigation tests walk in: a 20 x 20 floor (top at y = 0) with a box in the
// middle, a corridor of two walls along x to the north, and a walled-in pen in the south-west
// corner whose floor no agent outside can reach.
#include "platform/navigation/nav_geometry.h"

namespace hs::nav_test {

// Footprint of the box in the middle: |x| and |z| up to this.
inline constexpr float kBoxHalf = 1.5f;
// The corridor runs along x from -8 to 8 between walls at z = 5 and z = 9 (0.4 thick).
inline constexpr float kCorridorZ = 7.0f;
// The pen's floor, enclosed by walls on all four sides.
inline constexpr Vec3 kInsidePen{-7.0f, 0.0f, -7.0f};

inline NavGeometry yard() {
    NavGeometry g;
    g.addBox({0.0f, -0.1f, 0.0f}, {10.0f, 0.1f, 10.0f});
    g.addBox({0.0f, 1.0f, 0.0f}, {kBoxHalf, 1.0f, kBoxHalf});
    g.addBox({0.0f, 1.0f, 5.0f}, {8.0f, 1.0f, 0.2f});
    g.addBox({0.0f, 1.0f, 9.0f}, {8.0f, 1.0f, 0.2f});
    g.addBox({-7.0f, 1.0f, -5.0f}, {2.2f, 1.0f, 0.2f});
    g.addBox({-7.0f, 1.0f, -9.0f}, {2.2f, 1.0f, 0.2f});
    g.addBox({-9.0f, 1.0f, -7.0f}, {0.2f, 1.0f, 2.2f});
    g.addBox({-5.0f, 1.0f, -7.0f}, {0.2f, 1.0f, 2.2f});
    return g;
}

}  // namespace hs::nav_test
