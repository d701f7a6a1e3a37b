#pragma once
// Model files (content/models/NAME.json): a list of parts, each a named triangle mesh in one
// colour with an optional texture from the texture table.
//   {"parts": [{"name": "roof", "texture": "shingles", "color": [r, g, b, a],
//               "positions": [x, y, z, ...], "normals": [...], "uvs": [u, v, ...],
//               "triangles": [i, j, k, ...]}]}
// Normals (one per position) and uvs (one pair per position, in metres) may be left out.
#include <memory>
#include <string>

#include "platform/core/status.h"
#include "platform/scene/assets.h"

namespace hs {

/// Reads and checks a model file; on any problem gives nullptr and one message naming the file,
/// the part and what is wrong.
std::unique_ptr<Model> readModelFile(const std::string& path, Status& status);

/// The same from text already read (`path` names it in messages).
std::unique_ptr<Model> parseModel(const std::string& text, const std::string& path, Status& status);

}  // namespace hs
