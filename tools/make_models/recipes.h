#pragma once
// The models of the game, each built from solids by a recipe. The lists are in the order the
// files are written; names are the files' names under content/models/.
#include <vector>

#include "tools/make_models/model_builder.h"

namespace models {

struct Recipe {
    const char* name;
    void (*build)(ModelBuilder&);
};

std::vector<Recipe> buildingRecipes();   // house, barn, shed, bathhouse, well, oven, furniture
std::vector<Recipe> natureRecipes();     // trees, bushes, fence
std::vector<Recipe> itemRecipes();       // what lies about and what is held
std::vector<Recipe> doorRecipes();       // door leaves that swing on their hinge
std::vector<Recipe> characterRecipes();  // the household, a model per moving part

// Colours shared by the recipes (linear 0..1, opaque unless said).
inline vec4 rgb(float r, float g, float b, float a = 1.0f) { return vec4(r, g, b, a); }

}  // namespace models
