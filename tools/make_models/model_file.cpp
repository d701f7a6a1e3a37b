/*
 * Writes a finished model as JSON text, part by part, with number() rounding coordinates, normals
 * and colours to three decimals. make_models --check compares this text with the kept file byte
 * for byte, so even a change of spacing here makes kept files differ.
 */
#include "tools/make_models/model_file.h"

#include <cmath>
#include <cstdio>

namespace models {

namespace {

// Millimetres (and thousandths of a normal) are as fine as any of these models needs.
void number(std::string& out, float v) {
    long q = std::lround(static_cast<double>(v) * 1000.0);
    // Testing the rounded value writes -0.0004 as 0, not -0. The sign is written by hand below
    // because -50 / 1000 is 0 and would lose it.
    if (q == 0) {
        out += '0';
        return;
    }
    if (q < 0) {
        out += '-';
        q = -q;
    }
    out += std::to_string(q / 1000);
    long frac = q % 1000;
    if (frac == 0) return;
    char buf[8];
    // The padding keeps the place value: 1.05 leaves 50, written .050 and trimmed to 1.05, where
    // an unpadded 50 would read 1.5.
    std::snprintf(buf, sizeof buf, ".%03ld", frac);
    std::string f(buf);
    while (f.back() == '0') f.pop_back();
    out += f;
}

template <class V, int N>
void vectors(std::string& out, const char* key, const std::vector<V>& vs) {
    out += "\"";
    out += key;
    out += "\": [";
    for (size_t i = 0; i < vs.size(); ++i) {
        for (int k = 0; k < N; ++k) {
            if (i || k) out += ',';
            number(out, vs[i][k]);
        }
    }
    out += "]";
}

}  // namespace

std::string modelJson(const ModelBuilder& model) {
    std::string out = "{\"parts\": [\n";
    const auto& parts = model.parts();
    for (size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        // The index keeps names apart when parts share a texture in different tints.
        const std::string name =
            part.look.texture.empty() ? "paint" + std::to_string(p) : part.look.texture + std::to_string(p);
        out += " {\"name\": \"" + name + "\", \"texture\": \"" + part.look.texture + "\", \"color\": [";
        for (int k = 0; k < 4; ++k) {
            if (k) out += ',';
            number(out, part.look.color[k]);
        }
        out += "],\n  ";
        vectors<vec3, 3>(out, "positions", part.positions);
        out += ",\n  ";
        vectors<vec3, 3>(out, "normals", part.normals);
        out += ",\n  ";
        vectors<vec2, 2>(out, "uvs", part.uvs);
        out += ",\n  \"triangles\": [";
        for (size_t i = 0; i < part.triangles.size(); ++i) {
            if (i) out += ',';
            out += std::to_string(part.triangles[i]);
        }
        out += "]}";
        out += p + 1 < parts.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

}  // namespace models
