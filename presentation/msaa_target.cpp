/*
 * Owns one multisampled framebuffer and copies it, resolved, to the window. The order is prepare,
 * then, if it gave true, bind, the drawing and resolve; after false there is no buffer to bind.
 * prepare rebuilds when the size or the clamped sample count changes. The GL context must be
 * current for all of it, the destructor included.
 */
#include "presentation/msaa_target.h"

#include "platform/services/log.h"

namespace hs {

namespace {
// OpenGL ES resolves a multisampled buffer only into one of the same format, so the colour
// buffer takes the window's: with alpha or without.
GLenum windowColorFormat() {
    GLint alpha = 0;
    // Framebuffer 0 stays bound after this. Desktop OpenGL and OpenGL ES name the window's colour
    // buffer differently, hence the two enums.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, epoxy_is_desktop_gl() ? GL_BACK_LEFT : GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}
}  // namespace

MsaaTarget::~MsaaTarget() {
    release();
}

void MsaaTarget::release() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = color_ = depth_ = 0;
}

bool MsaaTarget::prepare(int width, int height, int samples) {
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // A request for 8 on a driver that allows 4 becomes 4 here, and the comparisons below use
        // that 4.
        if (samples > most) samples = most;
    }
    if (samples <= 1 || width <= 0 || height <= 0) {
        release();
        return false;
    }
    if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
    // fbo_ is zero after a refusal, so this stops a retry of the same clamped count at any size;
    // another count is tried.
    if (samples == refusedSamples_ && !fbo_) return false;
    // A new size or level: rare (a resize, the options screen), so rebuilding here is fine.
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, windowColorFormat(), width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::warn("the driver gives no {}-sample buffers; drawing without anti-aliasing", samples);
        release();
        refusedSamples_ = samples;
        return false;
    }
    refusedSamples_ = 0;
    return true;
}

void MsaaTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void MsaaTarget::resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The source and target rectangles are equal, as a multisampled blit needs; depth is not
    // copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hs
