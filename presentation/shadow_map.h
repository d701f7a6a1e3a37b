#pragma once
// The sun's shadow map: a depth picture of the scene seen along the sunlight, over a square
// around the camera's view, at the size the quality level asks for.
#include <epoxy/gl.h>

#include "platform/math/types.h"  // first: it sets how glm is built

#include <glm/mat4x4.hpp>

namespace hs {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Keeps a depth texture of size × size texels; false for 0 or when the driver cannot make
    /// it (then nothing casts shadows).
    bool prepare(int size);
    /// Aims the map: sunlight along `sunDir`, covering `reach` metres around the ground the
    /// camera at `eye` looks at along `forward`. Moves in whole texels, so still shadows do not
    /// crawl as the camera moves.
    void aim(glm::vec3 eye, glm::vec3 forward, glm::vec3 sunDir, float reach);
    /// Binds the map's framebuffer and viewport and clears its depth; the caller binds its own
    /// framebuffer again after drawing the casters.
    void begin() const;

    /// World space to the map's clip space (for drawing casters).
    const glm::mat4& lightViewProj() const { return lightViewProj_; }
    /// World space to the map's texture place and depth, 0..1 (for reading it).
    glm::mat4 textureMatrix() const;
    /// World size of one texel, to push the places read away from the surface by.
    float texelSize() const { return texel_; }
    GLuint texture() const { return depth_; }
    int size() const { return fbo_ ? size_ : 0; }

  private:
    void release();
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
    int refusedSize_ = 0;
    float texel_ = 0.0f;
    glm::mat4 lightViewProj_{1.0f};
};

}  // namespace hs
