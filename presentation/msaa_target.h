#pragma once
// A multisampled colour and depth buffer the 3D view is drawn into and then resolved into the
// window's framebuffer, so anti-aliasing follows the quality level without a new window.
#include <epoxy/gl.h>

namespace hs {

class MsaaTarget {
  public:
    MsaaTarget() = default;
    ~MsaaTarget();
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    /// Keeps the buffers at this size and sample count (clamped to the driver's limit); false
    /// for 0 samples, or when the driver cannot make them (then the view is drawn directly).
    bool prepare(int width, int height, int samples);
    /// Draws go into the multisampled buffers from here.
    void bind() const;
    /// Resolves what was drawn into the window's framebuffer, which is bound again after.
    void resolve() const;
    /// Samples per pixel of the buffers in use; 0 when there are none.
    int samples() const { return fbo_ ? samples_ : 0; }

  private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    int refusedSamples_ = 0;  // the count the driver last refused, not asked again each frame
};

}  // namespace hs
