#pragma once
// The recipes of the game's surface textures. Each one paints a tile that repeats without seams
// from a few parameters of the texture table; `v` runs up a wall or a roof slope (the first row
// of the picture is its bottom, as the renderer samples it).
#include <array>
#include <string>
#include <vector>

namespace textures {

using Rgb = std::array<double, 3>;

struct Recipe {
    std::string kind;           // planks, logs, plaster, shingles, bricks, grass, dirt, stone,
                                // cloth, bark, leaves, metal, straw
    Rgb color{0.5, 0.5, 0.5};   // the main colour
    Rgb color2{0.3, 0.3, 0.3};  // the second one: gaps, mortar, patches, the other thread
    int rows = 6;               // boards, logs, shingle or brick courses per tile
    int columns = 2;            // joints, shingles, bricks or stones across a tile
    double variation = 0.15;    // how much tones differ from board to board, patch to patch
    unsigned seed = 1;
};

/// The names of every recipe.
const std::vector<std::string>& recipeKinds();

/// The colour (0..1) of the tile at (u, v), both from 0 to 1; false for an unknown kind.
bool paint(const Recipe& r, double u, double v, Rgb& out);

}  // namespace textures
