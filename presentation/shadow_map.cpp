#include "presentation/shadow_map.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/services/log.h"

namespace hs {

ShadowMap::~ShadowMap() {
    release();
}

void ShadowMap::release() {
    if (depth_) glDeleteTextures(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = depth_ = 0;
}

bool ShadowMap::prepare(int size) {
    if (size <= 0) {
        release();
        return false;
    }
    if (fbo_ && size == size_) return true;
    if (size == refusedSize_ && !fbo_) return false;
    // A new quality level: rare, so rebuilding here is fine.
    release();
    size_ = size;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler, with the four nearest texels blended: soft edges for one read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map nothing is in shadow: the model shader reads it only inside (OpenGL ES
    // 3.0 has no border colour to say so here).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::warn("the driver cannot make a {} x {} shadow map; drawing without shadows", size, size);
        release();
        refusedSize_ = size;
        return false;
    }
    return true;
}

void ShadowMap::aim(glm::vec3 eye, glm::vec3 forward, glm::vec3 sunDir, float reach) {
    // The square is centred ahead of the camera, where most of what it sees lies.
    glm::vec3 flat(forward.x, 0.0f, forward.z);
    const float len = glm::length(flat);
    flat = len > 1e-4f ? flat / len : glm::vec3(0.0f);
    const float half = reach * 0.75f;
    const glm::vec3 centre = eye + flat * (reach * 0.35f);
    const glm::vec3 dir = glm::normalize(sunDir);
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The engine's frame is left-handed, as the camera's view is.
    glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    texel_ = 2.0f * half / static_cast<float>(size_ > 0 ? size_ : 1);
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / texel_) * texel_;
    c.y = std::floor(c.y / texel_) * texel_;
    // Casters up to 150 m towards the sun still throw their shadows into the square.
    const glm::mat4 proj = glm::orthoLH_NO(c.x - half, c.x + half, c.y - half, c.y + half,
                                           c.z - 150.0f, c.z + half + 20.0f);
    lightViewProj_ = proj * view;
}

glm::mat4 ShadowMap::textureMatrix() const {
    // Clip space from -1..1 to 0..1 in all three.
    glm::mat4 bias(0.5f);
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    return bias * lightViewProj_;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace hs
