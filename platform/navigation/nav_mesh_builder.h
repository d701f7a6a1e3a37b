#pragma once
// Cuts static geometry into a tiled Detour mesh with Recast. Used by NavMesh; not a game interface.
#include "platform/core/status.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_build_settings.h"

class dtNavMesh;

namespace hs::nav_detail {

/// Poly flag every walkable polygon carries (Detour's default filter rejects flag 0).
inline constexpr unsigned short kWalkableFlag = 0x01;
/// Area id of plain ground.
inline constexpr unsigned char kGroundArea = 0;

/// Builds every tile of the geometry into a new mesh (`out`, to be freed with dtFreeNavMesh), on up
/// to `threads` threads (0: as many as the machine has, at most 8).
Status buildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                    dtNavMesh*& out, int threads = 0);

}  // namespace hs::nav_detail
