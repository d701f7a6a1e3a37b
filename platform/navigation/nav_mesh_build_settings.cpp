#include "platform/navigation/nav_mesh_build_settings.h"

#include <fmt/format.h>

#include <cmath>

namespace hs {

std::string NavMeshBuildSettings::problem() const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!std::isfinite(agentRadius) || agentRadius < 0.0f)
        return fmt::format("agent radius {} is not 0 or more", agentRadius);
    if (!positive(agentHeight)) return fmt::format("agent height {} is not above 0", agentHeight);
    if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0.0f)
        return fmt::format("agent max climb {} is not 0 or more", agentMaxClimb);
    if (!std::isfinite(agentMaxSlope) || agentMaxSlope < 0.0f || agentMaxSlope >= 90.0f)
        return fmt::format("agent max slope {} is not in 0..90 degrees", agentMaxSlope);
    if (!positive(cellSize)) return fmt::format("cell size {} is not above 0", cellSize);
    if (!positive(cellHeight)) return fmt::format("cell height {} is not above 0", cellHeight);
    if (tileSize < 16 || tileSize > 1024)
        return fmt::format("tile size {} is not in 16..1024 cells", tileSize);
    return {};
}

}  // namespace hs
