#pragma once
// Rich text of labels: <b>, <i>, <color=#rrggbb> (also #rrggbbaa and colour names) and
// <size=n> tags, nested, split into runs of one style. The tags themselves never show.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace hs {

struct TextRun {
    uint32_t begin = 0;  // byte range of the run's characters in the source text
    uint32_t end = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float size = 0.0f;  // 0: the label's own size; above 0 in the label's units; below 0 a
                        // factor of the label's size (<size=50%> gives -0.5)
};

/// Splits `text` into runs (reusing `out`'s storage). Without `rich`, one run holds all of it.
/// Tags that are not understood, and a lone '<', stay as text.
void parseRichText(std::string_view text, bool rich, std::vector<TextRun>& out);

}  // namespace hs
