#pragma once
// The navmesh cache file: the built tiles, keyed by a hash of what they were built from.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/status.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_build_settings.h"

class dtNavMesh;

namespace hs {

/// Where a scene's navigation mesh is cached between runs, in the user's cache folder and never
/// beside the scene (content may be read-only):
/// `navmesh/<hash of the content folder>/NAME.navcache` in the user's cache folder
/// (userFolders::cache(): `$XDG_CACHE_HOME/homestead`, else `$HOME/.cache/homestead`, else the
/// platform's folder). Empty (no cache) without any, or for a name that is not a plain file name.
std::filesystem::path navCacheFile(std::string_view sceneName, std::string_view contentDir);

}  // namespace hs

namespace hs::nav_detail {

/// FNV-1a 64 over the file format, Detour's tile format, the settings and the geometry bytes.
uint64_t cacheKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

enum class CacheRead { Loaded, Missing, Stale, Damaged };

/// Loads the mesh stored at `path` if it carries `key`; `why` says what was wrong otherwise.
CacheRead readCache(const std::filesystem::path& path, uint64_t key, dtNavMesh*& out,
                    std::string& why);

/// Writes every tile of `mesh` under `key`, through a temporary file so a crash leaves no half
/// file.
Status writeCache(const std::filesystem::path& path, uint64_t key, const dtNavMesh& mesh);

}  // namespace hs::nav_detail
