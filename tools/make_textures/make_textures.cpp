// make_textures: paints the game's surface textures. Every entry of content/assets/textures.json
// names a recipe and its parameters; the tool writes a square PNG that repeats without seams
// (content/textures/NAME.png unless the entry gives a "file"). The engine reads the same table
// for each texture's metres per tile, so a wall shows as many boards as its length holds.
//
//   make_textures [content-folder]
#include <stb_image_write.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "recipes.h"

namespace {

using json = nlohmann::json;

// A missing key keeps the fallback. A key that is present must be an array of exactly three
// numbers, or this throws. The range is not checked here; render clamps the final colour.
textures::Rgb readRgb(const json& j, const char* key, textures::Rgb fallback) {
    if (!j.contains(key)) return fallback;
    const json& c = j[key];
    if (!c.is_array() || c.size() != 3) throw std::runtime_error(std::string(key) + ": expected [r, g, b]");
    return {c[0].get<double>(), c[1].get<double>(), c[2].get<double>()};
}

// Starts from Recipe's own defaults, so an entry lists only what differs. Only "recipe" is
// required: at() throws without it, and a value of the wrong JSON type throws too.
textures::Recipe readRecipe(const json& e) {
    textures::Recipe r;
    r.kind = e.at("recipe").get<std::string>();
    r.color = readRgb(e, "color", r.color);
    r.color2 = readRgb(e, "color2", r.color2);
    r.rows = e.value("rows", r.rows);
    r.columns = e.value("columns", r.columns);
    r.variation = e.value("variation", r.variation);
    r.seed = e.value("seed", r.seed);
    // The recipes take lattice indices modulo these counts, so a zero would divide by zero.
    if (r.rows < 1 || r.columns < 1) throw std::runtime_error("rows and columns: at least 1");
    return r;
}

// Four samples a pixel, so fine lines do not shimmer into stairs.
std::vector<uint8_t> render(const textures::Recipe& r, int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            textures::Rgb sum{0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                // The samples sit at quarter and three-quarter points of the pixel: s = 0..3 gives
                // offsets (0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75). With size 128
                // the largest u is 127.75 / 128, so u and v stay below 1.
                const double u = (x + 0.25 + 0.5 * (s % 2)) / size;
                const double v = (y + 0.25 + 0.5 * (s / 2)) / size;
                textures::Rgb c;
                textures::paint(r, u, v, c);
                for (int k = 0; k < 3; ++k) sum[static_cast<size_t>(k)] += c[static_cast<size_t>(k)] * 0.25;
            }
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 3];
            // Tones can push a channel above 1. Unclamped, 1.1 would become 281 and wrap to 25 in
            // a byte.
            for (size_t k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::lround(std::clamp(sum[k], 0.0, 1.0) * 255.0));
        }
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : "content";
    const std::filesystem::path table = content / "assets" / "textures.json";
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the texture table\n", table.string().c_str());
        return 1;
    }
    json entries;
    try {
        entries = json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", table.string().c_str(), e.what());
        return 1;
    }
    int failures = 0;
    // Each entry has its own try block, so a bad one is reported and counted while the rest are
    // still painted.
    for (const auto& [name, entry] : entries.items()) {
        try {
            const textures::Recipe recipe = readRecipe(entry);
            const int size = entry.value("size", 128);
            // A power of two shares no bits with the number below it: 128 & 127 is 0, but 96 & 95
            // is 64.
            if (size < 16 || size > 1024 || (size & (size - 1)) != 0)
                throw std::runtime_error("size: a power of two from 16 to 1024");
            // A missing value reads as 0 and is refused. The number is only checked here, not used
            // in painting.
            if (!(entry.value("metresPerTile", 0.0) > 0.0)) throw std::runtime_error("metresPerTile: above 0");
            textures::Rgb probe;
            // One trial sample finds an unknown kind before any folder or file is made; render
            // ignores paint's result and relies on this.
            if (!textures::paint(recipe, 0.0, 0.0, probe)) throw std::runtime_error("no recipe \"" + recipe.kind + "\"");
            const std::filesystem::path out = content / entry.value("file", "textures/" + name + ".png");
            std::filesystem::create_directories(out.parent_path());
            const std::vector<uint8_t> px = render(recipe, size);
            if (!stbi_write_png(out.string().c_str(), size, size, 3, px.data(), size * 3))
                throw std::runtime_error("cannot write " + out.string());
            std::printf("%s: %s, %d px\n", out.string().c_str(), recipe.kind.c_str(), size);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: texture \"%s\": %s\n", table.string().c_str(), name.c_str(), e.what());
            ++failures;
        }
    }
    // The count is reduced to 1, since an exit status may keep only its low byte and 256 failures
    // would read as success.
    return failures ? 1 : 0;
}
