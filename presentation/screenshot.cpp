/*
 * Copies the back buffer into a top-first RGBA picture and saves such a picture as PNG, with an
 * empty picture standing for a size that cannot be read.
 */
#include "presentation/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace hs {

Picture readFramebuffer(int width, int height) {
    Picture p;
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<uint8_t> rows(p.rgba.size());
    // Rows must come without padding, because the copy below steps exactly width * 4 bytes; an
    // alignment of 8 would pad odd widths and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL reads bottom row first; pictures are stored top row first.
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(height - 1 - y) * stride], stride);
    // The window is opaque whatever blending left in its alpha.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

Status writePng(const Picture& p, const std::string& path) {
    // Catches the empty picture readFramebuffer returns for a size of zero or less.
    if (p.width <= 0 || p.height <= 0) return Status::error(path + ": nothing was drawn to save");
    if (!stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4))
        return Status::error(path + ": cannot write the PNG file");
    return Status::ok();
}

}  // namespace hs
