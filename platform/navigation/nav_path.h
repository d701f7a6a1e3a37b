#pragma once
// The answer to a path query: how far it gets and the corners to walk through.
#include <span>
#include <vector>

#include "platform/math/types.h"

namespace hs {

/// Complete reaches the goal; Partial ends at the reachable point nearest to it; Invalid has no
/// corners (start or goal far from the mesh).
enum class NavPathStatus { Complete, Partial, Invalid };

const char* toString(NavPathStatus status);

/// A path with its own corner buffer, reserved once so that repeated queries into it never
/// allocate.
class NavPath {
  public:
    static constexpr int kMaxCorners = 256;

    NavPath() { corners_.reserve(kMaxCorners); }

    NavPathStatus status() const { return status_; }
    /// Start, turning points and end, all on the mesh.
    std::span<const Vec3> corners() const { return corners_; }
    /// Sum of the straight legs between the corners.
    float length() const;

  private:
    friend class NavMesh;
    NavPathStatus status_ = NavPathStatus::Invalid;
    std::vector<Vec3> corners_;
};

}  // namespace hs
