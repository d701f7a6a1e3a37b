#pragma once
// The surface textures as one array texture of equal layers, so objects in different textures
// share a draw: a texture's layer travels with each instance (primitives) or each vertex
// (model parts). Layers are added the first time a texture is asked for; the array is built
// again before the next draw (rare: loading a scene with a texture not seen before).
#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "platform/scene/assets.h"

namespace hs {

class TextureLayers {
  public:
    static constexpr int kSize = 256;  // every layer's width and height; pictures are resampled

    TextureLayers() = default;
    ~TextureLayers();
    TextureLayers(const TextureLayers&) = delete;
    TextureLayers& operator=(const TextureLayers&) = delete;

    /// The texture's layer; -1 for none, or for a picture that cannot be read (logged once,
    /// and drawn as the flat colour).
    int layerOf(const Texture* t);
    /// Binds the array to the active texture unit, built first if layers were added.
    void bind();
    /// Forgets every layer and frees the array and its texels (layers are numbered anew after).
    void clear();

  private:
    std::unordered_map<const Texture*, int> layers_;
    std::vector<uint8_t> pixels_;  // every layer's RGBA texels, one layer after the other
    int count_ = 0;
    GLuint array_ = 0;
    bool stale_ = false;
};

}  // namespace hs
