#pragma once
// Reading back what was drawn, and writing it as a PNG picture.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/status.h"

namespace hs {

/// An RGBA picture, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    /// The pixel at x from the left and y from the bottom (the engine's screen convention).
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4];
    }
};

/// The current framebuffer (the back buffer, before the swap).
Picture readFramebuffer(int width, int height);
Status writePng(const Picture& picture, const std::string& path);

}  // namespace hs
