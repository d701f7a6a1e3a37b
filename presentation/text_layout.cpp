/*
 * Turns rich text into positioned glyphs in two steps: layout flattens the parsed runs into one
 * list of items, each with its font, size, advance and colour, then cuts that list into lines.
 * measure sums up those lines, while draw aligns them in the box and renders item by item. Both
 * refill the same three buffers, so a layout lasts only until the next call and one object cannot
 * serve two threads at once.
 */
#include "presentation/text_layout.h"

#include <imgui_internal.h>

#include <algorithm>

namespace hs {

namespace {
float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

FontStyle styleOf(const TextRun& r) {
    if (r.bold && r.italic) return FontStyle::BoldItalic;
    if (r.bold) return FontStyle::Bold;
    if (r.italic) return FontStyle::Italic;
    return FontStyle::Regular;
}

float ascentOf(const ImFont& f, float size) {
    return f.Ascent * size / f.FontSize;
}
// Descent is negative below the baseline in ImGui, so subtracting it adds to the height.
float heightOf(const ImFont& f, float size) {
    return (f.Ascent - f.Descent) * size / f.FontSize;
}
}  // namespace

// Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 becomes 128.
ImU32 packColor(const Color& c, float alpha) {
    return IM_COL32(static_cast<int>(clamp01(c.r) * 255.0f + 0.5f),
                    static_cast<int>(clamp01(c.g) * 255.0f + 0.5f),
                    static_cast<int>(clamp01(c.b) * 255.0f + 0.5f),
                    static_cast<int>(clamp01(c.a) * clamp01(alpha) * 255.0f + 0.5f));
}

// Only a reference to the fonts is kept, so they must outlive this object.
TextLayout::TextLayout(const HudFonts& fonts) : fonts_(fonts) {
    runs_.reserve(32);
    items_.reserve(512);
    lines_.reserve(16);
}

void TextLayout::layout(std::string_view text, const TextStyleIn& style, float wrapWidth) {
    parseRichText(text, style.rich, runs_);
    items_.clear();
    lines_.clear();
    for (const TextRun& run : runs_) {
        // A positive run size is in label units and a negative one is a factor: -1.5 at 32 pixels
        // gives 48. Zero keeps the style's size.
        float size = style.pixelSize;
        if (run.size > 0.0f)
            size = run.size * style.unitScale;
        else if (run.size < 0.0f)
            size = style.pixelSize * -run.size;
        const ImFont* font = fonts_.pick(styleOf(run), size);
        const ImU32 col = packColor(run.hasColor ? run.color : style.color, style.alpha);
        const char* p = text.data() + run.begin;
        const char* end = text.data() + run.end;
        while (p < end) {
            unsigned int c = 0;
            const int n = ImTextCharFromUtf8(&c, p, end);
            // Steps at least one byte, so the loop ends even if nothing was decoded.
            p += n > 0 ? n : 1;
            if (c == '\r') continue;
            Item it;
            // Characters beyond 16 bits become the replacement character U+FFFD.
            it.c = static_cast<ImWchar>(c <= 0xFFFF ? c : 0xFFFD);
            it.font = font;
            it.size = size;
            it.advance = c == '\n' ? 0.0f : font->GetCharAdvance(it.c) * size / font->FontSize;
            it.color = col;
            items_.push_back(it);
        }
    }
    // Greedy word wrap: break at the last space that fits, or inside a word longer than a line.
    Line line;
    size_t lastSpace = SIZE_MAX;
    // Closes the line before item end and starts the next at next; a gap between the two drops the
    // space or newline that caused the break.
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        line.width = 0.0f;
        line.ascent = 0.0f;
        line.height = 0.0f;
        for (size_t i = line.begin; i < line.end; ++i) line.width += items_[i].advance;
        // Trailing spaces take no room when aligning.
        for (size_t i = line.end; i > line.begin && items_[i - 1].c == ' ';)
            line.width -= items_[--i].advance;
        // An empty line takes its height from the newline that ends it, so a blank line in large
        // text stays large.
        const size_t probeEnd =
            line.end > line.begin ? line.end : std::min(line.end + 1, items_.size());
        for (size_t i = line.begin; i < probeEnd; ++i) {
            line.ascent = std::max(line.ascent, ascentOf(*items_[i].font, items_[i].size));
            line.height = std::max(line.height, heightOf(*items_[i].font, items_[i].size));
        }
        // No item to measure, as in empty text or after a final newline: the style's regular font
        // gives the height.
        if (line.height == 0.0f) {
            const ImFont* f = fonts_.pick(FontStyle::Regular, style.pixelSize);
            line.ascent = ascentOf(*f, style.pixelSize);
            line.height = heightOf(*f, style.pixelSize);
        }
        lines_.push_back(line);
        line = Line{};
        line.begin = next;
        lastSpace = SIZE_MAX;
    };
    float x = 0.0f;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.c == '\n') {
            finish(i, i + 1);
            x = 0.0f;
            continue;
        }
        // Spaces never force a break, and the first item of a line is placed even when wider than
        // the box, so every line made by wrapping holds something.
        if (wrapWidth > 0.0f && it.c != ' ' && x + it.advance > wrapWidth && i > line.begin) {
            if (lastSpace != SIZE_MAX) {
                // With glyphs 10 wide and a width of 40, "aa bb" overflows at the last b: the line
                // ends before the space and the next one starts at the first b.
                finish(lastSpace, lastSpace + 1);
            } else {
                finish(i, i);
            }
            x = 0.0f;
            // Items already moved to the new line count towards its width; in that example x
            // restarts at 10.
            for (size_t k = line.begin; k < i; ++k) x += items_[k].advance;
        }
        if (it.c == ' ') lastSpace = i;
        x += it.advance;
    }
    finish(items_.size(), items_.size());
}

// The widest line and the sum of the line heights. Text without items still measures one line
// tall.
ImVec2 TextLayout::measure(std::string_view text, const TextStyleIn& style, float wrapWidth) {
    layout(text, style, wrapWidth);
    ImVec2 size(0.0f, 0.0f);
    for (const Line& l : lines_) {
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

void TextLayout::draw(ImDrawList& dl, std::string_view text, const TextStyleIn& style,
                      ImVec2 boxMin, ImVec2 boxMax) {
    if (text.empty()) return;
    const float boxW = boxMax.x - boxMin.x;
    // A box without width turns wrapping off.
    layout(text, style, boxW > 0.0f ? boxW : 0.0f);
    float total = 0.0f;
    for (const Line& l : lines_) total += l.height;
    // Column and row of the nine places: 5 gives h = 2 and v = 1, right-aligned at middle height.
    const int h = style.alignment % 3, v = style.alignment / 3;
    float y = boxMin.y;
    if (v == 1)
        y = (boxMin.y + boxMax.y - total) * 0.5f;
    else if (v == 2)
        y = boxMax.y - total;
    for (const Line& l : lines_) {
        float x = boxMin.x;
        if (h == 1)
            x = (boxMin.x + boxMax.x - l.width) * 0.5f;
        else if (h == 2)
            x = boxMax.x - l.width;
        const float baseline = y + l.ascent;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items_[i];
            // RenderChar takes the glyph's top, so each item's own ascent is subtracted to set
            // mixed sizes on one baseline. Spaces draw nothing but still move x.
            if (it.c != ' ')
                it.font->RenderChar(&dl, it.size, ImVec2(x, baseline - ascentOf(*it.font, it.size)),
                                    it.color, it.c);
            x += it.advance;
        }
        y += l.height;
    }
}

}  // namespace hs
