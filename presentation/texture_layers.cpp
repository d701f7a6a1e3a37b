#include "presentation/texture_layers.h"

#include <stb_image.h>

#include "platform/services/log.h"
#include "presentation/picture_file.h"

namespace hs {

TextureLayers::~TextureLayers() {
    if (array_) glDeleteTextures(1, &array_);
}

void TextureLayers::clear() {
    if (array_) glDeleteTextures(1, &array_);
    array_ = 0;
    layers_.clear();
    std::vector<uint8_t>().swap(pixels_);
    count_ = 0;
    stale_ = false;
}

int TextureLayers::layerOf(const Texture* t) {
    if (!t) return -1;
    if (auto it = layers_.find(t); it != layers_.end()) return it->second;
    const std::string path = assets::contentDir() + "/" + t->file;
    int w = 0, h = 0;
    std::string why;
    unsigned char* px = loadPicture(path, w, h, why);
    if (!px) {
        log::warn("{}: cannot read the texture ({}); drawn as a flat colour", path, why);
        layers_.emplace(t, -1);
        return -1;
    }
    // Nearest texels: the tool paints every texture at a power of two, so this only repeats or
    // skips whole texels.
    const size_t base = pixels_.size();
    pixels_.resize(base + static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const unsigned char* src = px + (static_cast<size_t>(y * h / kSize) * w + x * w / kSize) * 4;
            std::copy(src, src + 4, &pixels_[base + (static_cast<size_t>(y) * kSize + x) * 4]);
        }
    stbi_image_free(px);
    layers_.emplace(t, count_);
    stale_ = true;
    return count_++;
}

void TextureLayers::bind() {
    if (stale_) {
        stale_ = false;
        if (array_) glDeleteTextures(1, &array_);
        glGenTextures(1, &array_);
        glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, count_, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels_.data());
        // Minified, one texel of one mipmap level: a quarter of the reads of blending, which a
        // software renderer shading every sample feels most, while multisampling smooths what
        // that leaves; up close the texels are still blended.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        return;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
}

}  // namespace hs
