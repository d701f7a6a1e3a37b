#pragma once
// What a navigation mesh is built for: the agent's size and reach, and the voxel grid it is cut on.
#include <string>

namespace hs {

/// Agent size and reach in world units and degrees; cell sizes in world units; tile size in cells.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Tiles of 25.6 units: a yard's paths cross few tile borders, and each border cuts the
    // polygons it runs through, so a walking agent's corridor holds fewer polygons for the crowd
    // to walk through each step.
    int tileSize = 128;

    /// Empty when the settings can be built with, else what is wrong with them.
    std::string problem() const;
};

}  // namespace hs
