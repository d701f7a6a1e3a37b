#pragma once
// Noise that repeats every tile, so a texture made of it has no seams where copies meet.
// Coordinates are in tiles (0..1 across the picture); each function wraps at whole tiles.
#include <cmath>
#include <cstdint>

namespace textures {

/// A fixed random source from a name and a number, so every run draws the same picture.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next() {  // 0 ≤ x < 1
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    uint64_t state_;
};

/// A value from 0 to 1 for each lattice point (x, y) of a seeded lattice.
inline double latticeValue(int64_t x, int64_t y, uint64_t seed) {
    uint64_t h = seed ^ (static_cast<uint64_t>(x) * 0x8DA6B343ull) ^ (static_cast<uint64_t>(y) * 0xD8163841ull);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

inline int64_t wrap(int64_t i, int64_t n) {
    const int64_t m = i % n;
    return m < 0 ? m + n : m;
}

/// Smooth value noise (0..1) with `cellsX` × `cellsY` cells per tile.
inline double valueNoise(double u, double v, int cellsX, int cellsY, uint64_t seed) {
    const double x = u * cellsX, y = v * cellsY;
    const double fx = std::floor(x), fy = std::floor(y);
    const int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0 - 2.0 * tx);
    ty = ty * ty * (3.0 - 2.0 * ty);
    auto at = [&](int64_t a, int64_t b) { return latticeValue(wrap(a, cellsX), wrap(b, cellsY), seed); };
    const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

/// Octaves of value noise (0..1), each twice as fine and `gain` as strong as the one before.
inline double fractalNoise(double u, double v, int cellsX, int cellsY, int octaves, uint64_t seed,
                           double gain = 0.5) {
    double sum = 0.0, weight = 1.0, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * valueNoise(u, v, cellsX << o, cellsY << o, seed + static_cast<uint64_t>(o) * 7919);
        total += weight;
        weight *= gain;
    }
    return sum / total;
}

/// Cells around scattered points, `cells` × `cells` points per tile: the distance to the
/// nearest and second-nearest point (in cells) and a value of the nearest point's own.
struct CellHit {
    double nearest, second, id;
};
inline CellHit cellNoise(double u, double v, int cells, uint64_t seed, double jitter = 0.8) {
    const double x = u * cells, y = v * cells;
    const int64_t ix = static_cast<int64_t>(std::floor(x)), iy = static_cast<int64_t>(std::floor(y));
    CellHit hit{1e9, 1e9, 0.0};
    for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dx = -1; dx <= 1; ++dx) {
            const int64_t cx = ix + dx, cy = iy + dy;
            const int64_t wx = wrap(cx, cells), wy = wrap(cy, cells);
            const double px = static_cast<double>(cx) + 0.5 + jitter * (latticeValue(wx, wy, seed) - 0.5);
            const double py = static_cast<double>(cy) + 0.5 + jitter * (latticeValue(wx, wy, seed + 1) - 0.5);
            const double d = std::hypot(px - x, py - y);
            if (d < hit.nearest) {
                hit.second = hit.nearest;
                hit.nearest = d;
                hit.id = latticeValue(wx, wy, seed + 2);
            } else if (d < hit.second) {
                hit.second = d;
            }
        }
    return hit;
}

}  // namespace textures
