#pragma once
// Draws Dear ImGui's draw lists with OpenGL 3.3 (the HUD and the debug overlay).
#include <epoxy/gl.h>

#include "platform/core/status.h"

struct ImDrawData;
struct ImFontAtlas;

namespace hs {

class ImGuiGl {
  public:
    ~ImGuiGl();
    Status init();
    /// Builds the atlas and uploads it as a one-channel texture; sets the atlas's texture id.
    void uploadFonts(ImFontAtlas& atlas);
    /// Draws over whatever is in the framebuffer; leaves blending on and depth testing off.
    void render(const ImDrawData& data, int fbWidth, int fbHeight);
    int drawCalls() const { return drawCalls_; }

  private:
    void pointAttributes(unsigned firstVertex);
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, fontTex_ = 0;
    GLint projLoc_ = -1, texLoc_ = -1;
    int drawCalls_ = 0;
};

}  // namespace hs
