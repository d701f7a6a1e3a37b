#include "recipes.h"

#include <algorithm>
#include <cmath>

#include "tile_noise.h"

namespace textures {

namespace {

constexpr double kPi = 3.14159265358979323846;

double frac(double x) {
    return x - std::floor(x);
}
double smooth(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}
Rgb scale(const Rgb& a, double k) {
    return {a[0] * k, a[1] * k, a[2] * k};
}
// A tone of its own for each board, shingle or stone: 1 ± variation.
double tone(const Recipe& r, double id) {
    return 1.0 + r.variation * (2.0 * id - 1.0);
}

// Boards along u, `rows` of them a tile, each cut `columns` times at a place of its own.
Rgb planks(const Recipe& r, double u, double v) {
    const double y = v * r.rows;
    const int row = static_cast<int>(std::floor(y));
    const double across = frac(y);
    const double shift = latticeValue(row, 0, r.seed);
    const double x = u * r.columns + shift;
    const double along = frac(x);
    const double board = latticeValue(row, static_cast<int64_t>(std::floor(x)) % r.columns, r.seed + 3);
    const double grain = fractalNoise(u, v, 2, r.rows * 12, 3, r.seed + 5);
    const double streak = std::pow(std::sin(grain * 40.0) * 0.5 + 0.5, 3.0);
    double k = tone(r, board) * (0.82 + 0.18 * grain) * (1.0 - 0.18 * streak);
    k *= 0.75 + 0.25 * smooth(0.0, 0.12, across) * smooth(1.0, 0.88, across);  // rounded edges
    const double gap = std::max(1.0 - smooth(0.0, 0.035, across), 1.0 - smooth(0.0, 0.012, std::min(along, 1.0 - along)));
    return mix(scale(r.color, k), r.color2, gap * 0.9);
}

// Round logs along u, `rows` a tile, lit from above, with bark grain.
Rgb logs(const Recipe& r, double u, double v) {
    const double y = v * r.rows;
    const int row = static_cast<int>(std::floor(y));
    const double t = frac(y) * 2.0 - 1.0;
    const double round = std::sqrt(std::max(0.0, 1.0 - t * t));
    const double grain = fractalNoise(u, v, 3, r.rows * 10, 3, r.seed + 11);
    const double log = latticeValue(row, 0, r.seed + 13);
    double k = tone(r, log) * (0.45 + 0.55 * round) * (0.8 + 0.2 * grain) * (1.0 + 0.12 * t);
    const Rgb wood = scale(r.color, k);
    return mix(r.color2, wood, smooth(0.05, 0.25, round));
}

// Lime plaster: soft blotches, fine grain and a few darker stains.
Rgb plaster(const Recipe& r, double u, double v) {
    const double broad = fractalNoise(u, v, 3, 3, 4, r.seed + 17);
    const double fine = valueNoise(u, v, 64, 64, r.seed + 19);
    const double stain = smooth(0.62, 0.8, fractalNoise(u, v, 2, 2, 3, r.seed + 23));
    const Rgb base = scale(r.color, 1.0 - r.variation * 0.5 + r.variation * broad + 0.05 * (fine - 0.5));
    return mix(base, r.color2, stain * 0.35);
}

// Overlapping shingles: courses up the slope, each shingle's lower end shading the one below,
// every other course shifted by half a shingle.
Rgb shingles(const Recipe& r, double u, double v) {
    const double y = v * r.rows;
    const int row = static_cast<int>(std::floor(y));
    const double up = frac(y);
    const double x = u * r.columns + (row % 2) * 0.5;
    const double side = frac(x);
    const double id = latticeValue(row, static_cast<int64_t>(std::floor(x)) % r.columns, r.seed + 29);
    const double grain = fractalNoise(u, v, r.columns * 2, r.rows * 6, 3, r.seed + 31);
    double k = tone(r, id) * (0.8 + 0.2 * grain);
    k *= 1.0 - 0.45 * smooth(0.7, 1.0, up);  // the course above overlaps and shades it
    k *= 0.85 + 0.15 * smooth(0.0, 0.15, up);
    const double gap = 1.0 - smooth(0.0, 0.03, std::min(side, 1.0 - side));
    return mix(scale(r.color, k), r.color2, gap * 0.8);
}

// Bricks in courses with mortar, every other course shifted by half a brick.
Rgb bricks(const Recipe& r, double u, double v) {
    const double y = v * r.rows;
    const int row = static_cast<int>(std::floor(y));
    const double x = u * r.columns + (row % 2) * 0.5;
    const double id = latticeValue(row, static_cast<int64_t>(std::floor(x)) % r.columns, r.seed + 37);
    const double edgeY = std::min(frac(y), 1.0 - frac(y)) / r.rows;
    const double edgeX = std::min(frac(x), 1.0 - frac(x)) / r.columns;
    const double mortar = 1.0 - smooth(0.004, 0.012, std::min(edgeX, edgeY));
    const double grain = fractalNoise(u, v, 16, 16, 3, r.seed + 41);
    const Rgb brick = scale(r.color, tone(r, id) * (0.82 + 0.18 * grain));
    return mix(brick, r.color2, mortar);
}

// Grass: patches of two greens at two sizes, and bright and dark blades.
Rgb grass(const Recipe& r, double u, double v) {
    const double patches = fractalNoise(u, v, 3, 3, 3, r.seed + 43);
    const double tufts = fractalNoise(u, v, 12, 12, 2, r.seed + 47);
    const CellHit blade = cellNoise(u, v, 48, r.seed + 53);
    Rgb c = mix(r.color, r.color2, smooth(0.4, 0.75, patches));
    double k = 1.0 - r.variation + 2.0 * r.variation * tufts;
    k *= 0.85 + 0.3 * blade.id * smooth(0.45, 0.1, blade.nearest);
    return scale(c, k);
}

// A trodden dirt path: dusty blotches, ruts of darker earth and small stones.
Rgb dirt(const Recipe& r, double u, double v) {
    const double broad = fractalNoise(u, v, 4, 4, 4, r.seed + 59);
    const double fine = valueNoise(u, v, 96, 96, r.seed + 61);
    const CellHit pebble = cellNoise(u, v, 10, r.seed + 67);
    Rgb c = scale(r.color, 1.0 - r.variation + 2.0 * r.variation * broad + 0.08 * (fine - 0.5));
    const double stone = smooth(0.3, 0.2, pebble.nearest) * (pebble.id > 0.7 ? 1.0 : 0.0);
    const Rgb pebbleColour = scale(r.color2, 0.7 + 0.3 * pebble.id - 0.6 * pebble.nearest);
    return mix(c, pebbleColour, stone);
}

// Field stones set in mortar.
Rgb stone(const Recipe& r, double u, double v) {
    const CellHit cell = cellNoise(u, v, r.columns, r.seed + 71, 0.7);
    const double edge = cell.second - cell.nearest;
    const double grain = fractalNoise(u, v, 8, 8, 4, r.seed + 73);
    Rgb s = scale(r.color, tone(r, cell.id) * (0.75 + 0.3 * grain) * (0.8 + 0.2 * smooth(0.0, 0.35, edge)));
    return mix(s, r.color2, 1.0 - smooth(0.04, 0.1, edge));
}

// Plain weave: threads of two colours crossing over and under.
Rgb cloth(const Recipe& r, double u, double v) {
    const int threads = r.rows * 8;
    const double x = u * threads, y = v * threads;
    const bool warpOnTop = (static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) % 2 == 0;
    const double across = warpOnTop ? frac(x) : frac(y);
    const double profile = std::sin(across * kPi);
    const double fuzz = valueNoise(u, v, 128, 128, r.seed + 79);
    const double blotch = fractalNoise(u, v, 2, 2, 3, r.seed + 83);
    const Rgb thread = warpOnTop ? r.color : mix(r.color, r.color2, 0.5);
    return scale(thread, (0.6 + 0.4 * profile) * (0.92 + 0.08 * fuzz) * (1.0 - r.variation + 2.0 * r.variation * blotch));
}

// Bark: ridges running up the trunk, split by long dark cracks.
Rgb bark(const Recipe& r, double u, double v) {
    const double n = fractalNoise(u, v, r.columns * 5, 2, 4, r.seed + 89);
    const double ridged = 1.0 - std::fabs(2.0 * n - 1.0);
    const double crack = smooth(0.8, 0.95, ridged);
    const double fine = valueNoise(u, v, 64, 12, r.seed + 97);
    const Rgb b = scale(r.color, 0.85 + 0.3 * (1.0 - ridged) + 0.15 * (fine - 0.5));
    return mix(b, r.color2, crack);
}

// A crown of leaves: round leaves of several greens, darker where they overlap.
Rgb leaves(const Recipe& r, double u, double v) {
    const CellHit leaf = cellNoise(u, v, r.columns, r.seed + 101);
    const CellHit small = cellNoise(u, v, r.columns * 2, r.seed + 103);
    const double lit = smooth(0.9, 0.0, leaf.nearest) * 0.6 + smooth(0.9, 0.0, small.nearest) * 0.4;
    const Rgb c = mix(r.color, r.color2, leaf.id);
    const double shade = 0.55 + 0.55 * lit;
    return scale(c, shade * (1.0 - 0.35 * (1.0 - smooth(0.0, 0.12, leaf.second - leaf.nearest))));
}

// Worn iron: brushed streaks along u, dull blotches and a little rust.
Rgb metal(const Recipe& r, double u, double v) {
    const double streaks = fractalNoise(u, v, 1, 96, 3, r.seed + 107);
    const double blotch = fractalNoise(u, v, 3, 3, 3, r.seed + 109);
    const double rust = smooth(0.68, 0.85, fractalNoise(u, v, 4, 4, 4, r.seed + 113));
    const Rgb m = scale(r.color, 1.0 - r.variation + 2.0 * r.variation * blotch + 0.12 * (streaks - 0.5));
    return mix(m, r.color2, rust * 0.8);
}

// Straw: thin stalks along u, bright and dark, a few darker under-layers.
Rgb straw(const Recipe& r, double u, double v) {
    const double stalks = fractalNoise(u, v, 3, 80, 2, r.seed + 127);
    const double layer = fractalNoise(u, v, 2, 10, 3, r.seed + 131);
    const double line = std::pow(std::sin(stalks * 60.0) * 0.5 + 0.5, 2.0);
    const Rgb s = mix(r.color2, r.color, smooth(0.25, 0.6, layer));
    return scale(s, 0.75 + 0.35 * line);
}

struct Entry {
    const char* kind;
    Rgb (*paint)(const Recipe&, double, double);
};
constexpr Entry kRecipes[] = {
    {"planks", planks}, {"logs", logs},   {"plaster", plaster}, {"shingles", shingles},
    {"bricks", bricks}, {"grass", grass}, {"dirt", dirt},       {"stone", stone},
    {"cloth", cloth},   {"bark", bark},   {"leaves", leaves},   {"metal", metal},
    {"straw", straw},
};

}  // namespace

const std::vector<std::string>& recipeKinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (const Entry& e : kRecipes) k.emplace_back(e.kind);
        return k;
    }();
    return kinds;
}

bool paint(const Recipe& r, double u, double v, Rgb& out) {
    for (const Entry& e : kRecipes)
        if (r.kind == e.kind) {
            out = e.paint(r, u, v);
            return true;
        }
    return false;
}

}  // namespace textures
