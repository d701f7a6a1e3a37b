/*
 * Walks the text once, keeping the open tags in a Style, and starts a new run at each tag it
 * understands. parseRichText hands a tag's text to applyTag with a copy of the style; runOf then
 * turns the accepted style into the next run. Runs are byte ranges into the source, so the tags
 * fall in the gaps between them, and the caller needs the same text at hand to use the ranges.
 */
#include "presentation/rich_text.h"

#include <array>
#include <cstdlib>

namespace hs {

namespace {

constexpr int kMaxDepth = 16;

// Bold and italic are counts; colours and sizes are stacks whose top is in force, so closing an
// inner tag brings back the outer value.
struct Style {
    int bold = 0;
    int italic = 0;
    std::array<Color, kMaxDepth> colors{};
    int colorDepth = 0;
    std::array<float, kMaxDepth> sizes{};
    int sizeDepth = 0;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHexColor(std::string_view v, Color& out) {
    if (v.size() != 7 && v.size() != 9 && v.size() != 4 && v.size() != 5) return false;
    if (v[0] != '#') return false;
    const bool shortForm = v.size() <= 5;
    // The short form has one digit per channel and the long form two. d * 17 doubles the digit, so
    // f gives 255 and 8 gives 136 (hex 88). #ff8000 fills three channels and leaves alpha at 1.
    const size_t n = shortForm ? v.size() - 1 : (v.size() - 1) / 2;
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < n; ++i) {
        int value;
        if (shortForm) {
            const int d = hexDigit(v[1 + i]);
            if (d < 0) return false;
            value = d * 17;
        } else {
            const int hi = hexDigit(v[1 + 2 * i]), lo = hexDigit(v[2 + 2 * i]);
            if (hi < 0 || lo < 0) return false;
            value = hi * 16 + lo;
        }
        ch[i] = static_cast<float>(value) / 255.0f;
    }
    out = Color{ch[0], ch[1], ch[2], ch[3]};
    return true;
}

bool parseNamedColor(std::string_view v, Color& out) {
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},
        {"brown", 0xa52a2a},   {"cyan", 0x00ffff},      {"darkblue", 0x0000a0},
        {"fuchsia", 0xff00ff}, {"green", 0x008000},     {"grey", 0x808080},
        {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},
        {"olive", 0x808000},   {"orange", 0xffa500},    {"purple", 0x800080},
        {"red", 0xff0000},     {"silver", 0xc0c0c0},    {"teal", 0x008080},
        {"white", 0xffffff},   {"yellow", 0xffff00},
    };
    for (const Named& n : kNames) {
        if (v != n.name) continue;
        out = Color{static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                    static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                    static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f};
        return true;
    }
    return false;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool parseSize(std::string_view v, float current, float& out) {
    // strtof needs a closing zero, which a string_view does not promise, so up to 15 characters
    // are copied into a zeroed buffer of 16.
    if (v.empty() || v.size() > 15) return false;
    char buf[16] = {};
    v.copy(buf, v.size());
    char* end = nullptr;
    const float n = std::strtof(buf, &end);
    if (end == buf) return false;
    if (*end == '%') {
        if (*(end + 1) != '\0' || n <= 0.0f) return false;
        // Relative sizes are kept as negative factors of the label's own size.
        const float f = n / 100.0f;
        // A factor of the enclosing size keeps that size's kind: 50% inside a size of 20 gives 10,
        // inside another 50% it gives -0.25, and with no size open it gives -0.5.
        out = current != 0.0f ? current * f : -f;
        return true;
    }
    if (*end != '\0' || n <= 0.0f) return false;
    out = n;
    return true;
}

// Applies one tag's text (between '<' and '>'); false when it is not a tag this parser knows.
bool applyTag(std::string_view tag, Style& s) {
    if (tag == "b") return ++s.bold, true;
    if (tag == "i") return ++s.italic, true;
    // A closing tag with nothing open is still taken as a tag and vanishes from the text; the
    // count stops at 0.
    if (tag == "/b") return s.bold = s.bold > 0 ? s.bold - 1 : 0, true;
    if (tag == "/i") return s.italic = s.italic > 0 ? s.italic - 1 : 0, true;
    if (tag == "/color") return s.colorDepth = s.colorDepth > 0 ? s.colorDepth - 1 : 0, true;
    if (tag == "/size") return s.sizeDepth = s.sizeDepth > 0 ? s.sizeDepth - 1 : 0, true;
    if (tag.substr(0, 6) == "color=") {
        const std::string_view v = unquote(tag.substr(6));
        Color c;
        if (!parseHexColor(v, c) && !parseNamedColor(v, c)) return false;
        if (s.colorDepth < kMaxDepth) s.colors[static_cast<size_t>(s.colorDepth++)] = c;
        return true;
    }
    if (tag.substr(0, 5) == "size=") {
        const float current =
            s.sizeDepth > 0 ? s.sizes[static_cast<size_t>(s.sizeDepth - 1)] : 0.0f;
        float v = 0.0f;
        if (!parseSize(unquote(tag.substr(5)), current, v)) return false;
        if (s.sizeDepth < kMaxDepth) s.sizes[static_cast<size_t>(s.sizeDepth++)] = v;
        return true;
    }
    return false;
}

TextRun runOf(const Style& s, uint32_t begin) {
    TextRun r;
    r.begin = r.end = begin;
    r.bold = s.bold > 0;
    r.italic = s.italic > 0;
    r.hasColor = s.colorDepth > 0;
    if (r.hasColor) r.color = s.colors[static_cast<size_t>(s.colorDepth - 1)];
    if (s.sizeDepth > 0) r.size = s.sizes[static_cast<size_t>(s.sizeDepth - 1)];
    return r;
}

}  // namespace

// Take an a, an opening bold tag, a b and the closing tag: the runs are bytes 0 to 1 plain and 4
// to 5 bold, ends excluded. Runs without characters are not stored, so empty text gives no runs.
void parseRichText(std::string_view text, bool rich, std::vector<TextRun>& out) {
    out.clear();
    if (!rich) {
        TextRun all;
        all.end = static_cast<uint32_t>(text.size());
        if (!text.empty()) out.push_back(all);
        return;
    }
    Style style;
    TextRun cur = runOf(style, 0);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                // Tried on a copy, so a tag that is refused leaves the style in force as it was.
                Style next = style;
                if (applyTag(text.substr(i + 1, close - i - 1), next)) {
                    if (cur.end > cur.begin) out.push_back(cur);
                    style = next;
                    cur = runOf(style, static_cast<uint32_t>(close + 1));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Refused text is passed one character at a time, so scanning goes on right behind the
        // '<', and a real tag straight after a lone '<' is still found.
        ++i;
        cur.end = static_cast<uint32_t>(i);
    }
    if (cur.end > cur.begin) out.push_back(cur);
}

}  // namespace hs
