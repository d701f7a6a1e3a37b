#include "presentation/hud_fonts.h"

#include <imgui.h>

#include <filesystem>

#include "platform/services/log.h"

namespace hs {

namespace {
constexpr const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                   "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
}

const unsigned short* HudFonts::glyphRanges() {
    static const ImWchar kRanges[] = {
        0x0020, 0x00FF,  // Basic Latin and Latin-1 (« » and the like)
        0x0400, 0x052F,  // Cyrillic and its supplement
        0x2000, 0x206F,  // general punctuation: dashes, quotes, ellipsis
        0x20A0, 0x20CF,  // currency signs (₽)
        0x2100, 0x214F,  // letter-like symbols (№)
        0x2190, 0x21FF,  // arrows
        0x25A0, 0x25FF,  // geometric shapes (the drop-down's ▼)
        0,
    };
    return kRanges;
}

Status HudFonts::load(ImFontAtlas& atlas) {
    for (int style = 0; style < 4; ++style) {
        const std::string path = std::string(kFontDir) + kFiles[style];
        if (!std::filesystem::exists(path)) {
            if (style == 0)
                return Status::error(path +
                                     ": the HUD font is missing (install fonts-dejavu-core)");
            log::warn("{}: missing; that style falls back to regular text", path);
            faces_[static_cast<size_t>(style)] = faces_[0];
            continue;
        }
        for (int s = 0; s < kSizes; ++s) {
            ImFontConfig cfg;
            // Text is drawn at many sizes from two bakes; horizontal oversampling keeps the
            // small bake sharp when it is scaled, the large one is big enough as it is.
            cfg.OversampleH = s == 0 ? 2 : 1;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = false;
            ImFont* f = atlas.AddFontFromFileTTF(path.c_str(), kBakedSizes[s], &cfg, glyphRanges());
            if (!f) return Status::error(path + ": cannot read the font");
            faces_[static_cast<size_t>(style)][static_cast<size_t>(s)] = f;
        }
    }
    return Status::ok();
}

ImFont* HudFonts::pick(FontStyle style, float pixelSize) const {
    const auto& f = faces_[static_cast<size_t>(style)];
    for (int s = 0; s < kSizes; ++s)
        if (pixelSize <= kBakedSizes[s] * 1.1f) return f[static_cast<size_t>(s)];
    return f[kSizes - 1];
}

}  // namespace hs
