/*
 * Loads a picture the first time its name is asked for, uploads it as a mipmapped RGBA texture and
 * answers later requests from the map. The cache owns the textures: ids handed out earlier are
 * dead after clear(), and clear() and the destructor both need the GL context to be current still.
 */
#include "presentation/texture_cache.h"

#include <stb_image.h>

#include "platform/scene/assets.h"
#include "platform/services/log.h"
#include "presentation/picture_file.h"

namespace hs {

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    for (auto& [file, tex] : textures_)
        if (tex) glDeleteTextures(1, &tex);
    textures_.clear();
}

GLuint TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    const std::string path = assets::contentDir() + "/" + file;
    int w = 0, h = 0;
    std::string why;
    unsigned char* pixels = loadPicture(path, w, h, why);
    GLuint tex = 0;
    if (!pixels) {
        log::warn("{}: cannot read the sprite picture ({}); drawn as a flat colour", path, why);
    } else {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        stbi_image_free(pixels);
    }
    // A failed load is stored as 0 too, so the file is not tried again until clear() empties the
    // map.
    textures_.emplace(file, tex);
    return tex;
}

}  // namespace hs
