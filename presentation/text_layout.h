#pragma once
// Lays out a label's text inside its rectangle: rich-text runs, word wrapping at the rectangle's
// width, the nine alignments, baselines shared across sizes on a line.
#include <imgui.h>

#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "presentation/hud_fonts.h"
#include "presentation/rich_text.h"

namespace hs {

struct TextStyleIn {
    float pixelSize = 32.0f;
    float unitScale = 1.0f;  // pixels per unit of the label (for <size=n>)
    int alignment = 4;       // Text::Align: 0 top-left ... 4 centre ... 8 bottom-right
    Color color;             // clamped to 0..1 when drawn
    float alpha = 1.0f;      // canvas-group alpha on top of the colour's own
    bool rich = true;
};

class TextLayout {
  public:
    explicit TextLayout(const HudFonts& fonts);
    /// Draws `text` into the draw list inside the box (ImGui coordinates, y down).
    void draw(ImDrawList& dl, std::string_view text, const TextStyleIn& style, ImVec2 boxMin,
              ImVec2 boxMax);
    /// Lays out without drawing; the size of the laid-out text (for tests and fitting).
    ImVec2 measure(std::string_view text, const TextStyleIn& style, float wrapWidth);

  private:
    struct Item {
        ImWchar c = 0;
        const ImFont* font = nullptr;
        float size = 0.0f;
        float advance = 0.0f;
        ImU32 color = 0;
    };
    struct Line {
        size_t begin = 0, end = 0;  // items
        float width = 0.0f;
        float ascent = 0.0f;
        float height = 0.0f;
    };
    void layout(std::string_view text, const TextStyleIn& style, float wrapWidth);

    const HudFonts& fonts_;
    std::vector<TextRun> runs_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

/// A colour clamped to 0..1 with an extra alpha factor, packed for ImGui.
ImU32 packColor(const Color& c, float alpha = 1.0f);

}  // namespace hs
