#pragma once
// Sprite pictures as OpenGL textures, loaded once per file (PNG and the other formats stb reads).
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace hs {

class TextureCache {
  public:
    ~TextureCache();
    /// The texture of a file relative to the content folder; 0 when it cannot be read (logged
    /// once, and the sprite is then drawn as its flat colour).
    GLuint get(const std::string& file);
    void clear();

  private:
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace hs
