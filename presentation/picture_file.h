#pragma once
// Pictures (PNG and the other formats stb reads) from content files, read through the engine's
// file access (so from inside an app package too) and decoded to RGBA.
#include <string>

namespace hs {

/// The RGBA pixels of the picture at `path`, top row first (free with stbi_image_free); nullptr
/// with the reason in `why` when it cannot be read or decoded.
unsigned char* loadPicture(const std::string& path, int& width, int& height, std::string& why);

}  // namespace hs
