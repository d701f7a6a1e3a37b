/*
 * Draws Dear ImGui's finished draw data with one shader program, one vertex array and two buffers
 * that are refilled for each draw list. init() builds these, uploadFonts() turns the glyph atlas
 * into a texture and stores its name in the atlas, and render() binds whichever texture each
 * command names. Every call needs the GL context current, the destructor included once anything
 * was created.
 */
#include "presentation/imgui_gl.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "presentation/gl_util.h"

namespace hs {

namespace {
// The locations 0, 1 and 2 must match those in init() and pointAttributes().
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";
// Vertex colour times texel: a glyph's texel reads as white with its coverage as alpha, so only
// the opacity changes, while a picture is tinted.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vUv); }
)";
}  // namespace

// The checks let an object that was never initialised, or whose init() failed early, be destroyed
// without needless GL calls.
ImGuiGl::~ImGuiGl() {
    if (fontTex_) glDeleteTextures(1, &fontTex_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

Status ImGuiGl::init() {
    if (Status s = gl::buildProgram("HUD", kVertex, kFragment, program_); !s) return s;
    projLoc_ = glGetUniformLocation(program_, "uProj");
    texLoc_ = glGetUniformLocation(program_, "uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer's binding is stored in the vertex array, so it is made while vao_ is
    // bound and returns with it in render(). The GL_ARRAY_BUFFER binding is not stored there, so
    // render() binds vbo_ again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    pointAttributes(0);
    glBindVertexArray(0);
    return Status::ok();
}

// The vertices from `first` on: OpenGL ES 3.0 has no base vertex for indexed draws, so a list's
// later vertex blocks are reached by moving the attributes' start instead.
void ImGuiGl::pointAttributes(unsigned first) {
    // With ImGui's default vertex of 20 bytes, first = 1000 starts reading at byte 20000. The
    // pointers refer to the buffer bound to GL_ARRAY_BUFFER at the call, so vbo_ and vao_ must
    // both be bound.
    const size_t base = static_cast<size_t>(first) * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

void ImGuiGl::uploadFonts(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the atlas if that has not happened yet, so all faces must be added before this.
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    if (!fontTex_) glGenTextures(1, &fontTex_);
    glBindTexture(GL_TEXTURE_2D, fontTex_);
    // There are no mipmaps, and the default minifying filter would need them to sample the texture
    // at all.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red; the swizzle makes it white with that alpha, so one shader draws both
    // glyphs and coloured pictures.
    // (One channel at a time: OpenGL ES has no four-channel swizzle parameter.)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    // Rows are w single bytes without padding; the default alignment of 4 would skew the glyphs
    // for widths not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTex_)));
    // The pixels live on in the texture; the CPU copy would only take memory.
    atlas.ClearTexData();
}

void ImGuiGl::render(const ImDrawData& data, int fbW, int fbH) {
    drawCalls_ = 0;
    if (fbW <= 0 || fbH <= 0) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses its own factors so the framebuffer's stays right: half-transparent over opaque
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Shapes arrive in both windings: HudRenderer's rectangles run one way round, its radial fans
    // the other.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbW, fbH);
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL expects: x from l to r maps to -1..1 and y from t to b maps to
    // 1..-1, so the top stays on top.
    const float proj[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    glUseProgram(program_);
    glUniformMatrix4fv(projLoc_, 1, GL_FALSE, proj);
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const float sx = data.FramebufferScale.x, sy = data.FramebufferScale.y;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     list->VtxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     list->IdxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        unsigned pointed = 0;
        // The vertex array still holds the last offset of the previous list or frame.
        pointAttributes(0);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const float x0 = (cmd.ClipRect.x - l) * sx, y0 = (cmd.ClipRect.y - t) * sy;
            const float x1 = (cmd.ClipRect.z - l) * sx, y1 = (cmd.ClipRect.w - t) * sy;
            if (x1 <= x0 || y1 <= y0) continue;
            // Clip rectangles count from the top, scissor boxes from the bottom: y 100 to 300 in a
            // framebuffer 1080 high becomes a start of 780 and a height of 200.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbH) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // Consecutive commands mostly share a block, so the attributes move only when the
            // offset changes.
            if (cmd.VtxOffset != pointed) pointAttributes(pointed = cmd.VtxOffset);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
            ++drawCalls_;
        }
    }
    // Blending stays on and culling and depth testing stay off, so later 3D drawing must set its
    // own state.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace hs
