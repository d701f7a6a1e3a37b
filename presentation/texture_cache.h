#pragma once
// Pictures as OpenGL textures with mipmaps, loaded once per file (PNG and the other formats stb
// reads): sprites held at their edges, or surface textures that repeat.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace hs {

class TextureCache {
  public:
    enum class Wrap { Clamp, Repeat };
    explicit TextureCache(Wrap wrap = Wrap::Clamp) : wrap_(wrap) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// The texture of a file relative to the content folder; 0 when it cannot be read (logged
    /// once, and the picture is then drawn as its flat colour).
    GLuint get(const std::string& file);
    void clear();

  private:
    Wrap wrap_;
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace hs
