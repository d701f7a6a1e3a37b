#pragma once
// The HUD's typefaces: DejaVu Sans in regular, bold, oblique and bold oblique, with the glyphs
// of English and Russian text and general punctuation, baked into one Dear ImGui atlas.
#include <array>
#include <string>

#include "platform/core/status.h"

struct ImFont;
struct ImFontAtlas;

namespace hs {

enum class FontStyle : int { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class HudFonts {
  public:
    /// Where the faces are read from (fonts-dejavu-core).
    static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

    /// Adds the faces to `atlas` (before it is built). A missing style falls back to regular;
    /// a missing regular face is an error.
    Status load(ImFontAtlas& atlas);
    /// The baked face closest above the pixel size (the largest for anything bigger).
    ImFont* pick(FontStyle style, float pixelSize) const;
    /// The glyph ranges every face holds (for tests and tools).
    static const unsigned short* glyphRanges();

  private:
    static constexpr int kSizes = 2;
    static constexpr float kBakedSizes[kSizes] = {28.0f, 64.0f};
    std::array<std::array<ImFont*, kSizes>, 4> faces_{};
};

}  // namespace hs
