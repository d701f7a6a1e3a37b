#pragma once
// The model file the game reads: {"parts": [{"name", "texture", "color", "positions",
// "normals", "uvs", "triangles"}]}, numbers rounded to what a model this size shows, so the
// files stay small and come out the same on every run.
#include <string>

#include "tools/make_models/model_builder.h"

namespace models {

std::string modelJson(const ModelBuilder& model);

}  // namespace models
