// make_icons: draws the HUD's pictures (button faces, control and item icons, the crosshair) as
// PNG files. Every sprite of content/assets/sprites.json whose file lies under sprites/ is drawn
// by its name from a few shapes (discs, rounded boxes, strokes, polygons), anti-aliased by 4 x 4
// samples a pixel, so the files come out the same on every run.
//
//   make_icons [content-folder]
#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Turns the sprite table into PNG files. main reads the table, gives each entry under sprites/ a
// blank Picture, lets draw paint it by name and writes it to the path the entry gives. Shapes are
// functions from a point to a signed distance, so unite, cut and grow combine them by simple
// arithmetic, and Picture.fill needs just the sign at each sample. Paint order matters, as a later
// fill covers an earlier one. The first failure ends the run with exit code 1 and leaves the files
// already written in place.
constexpr int kSize = 128;
constexpr int kSamples = 4;
constexpr double kPi = 3.14159265358979323846;

struct V {
    double x, y;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator*(V a, double k) { return {a.x * k, a.y * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double len(V a) { return std::sqrt(dot(a, a)); }

// Channels run from 0 to 1 and the colour is not multiplied by its alpha; fill and write both rely
// on that.
struct Rgba {
    double r, g, b, a;
};

// Signed distances in picture units (0..1 across, y up): negative inside.
using Shape = std::function<double(V)>;

Shape disc(V c, double r) {
    return [=](V p) { return len(p - c) - r; };
}
Shape ellipse(V c, double rx, double ry) {
    return [=](V p) {
        const V q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        return (len(q) - 1.0) * std::min(rx, ry);
    };
}
// The half size includes the rounding. With half.x 0.34 and round 0.1, a point 0.34 to the side
// gives d.x = 0.1, and 0.1 - 0.1 = 0 puts it right on the edge.
Shape box(V c, V half, double round) {
    return [=](V p) {
        const V d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
        const V o{std::max(d.x, 0.0), std::max(d.y, 0.0)};
        return len(o) + std::min(std::max(d.x, d.y), 0.0) - round;
    };
}
// Clamping the projection to the segment gives round ends that reach r beyond a and b. The two
// ends must differ, because their squared distance is the divisor.
Shape stroke(V a, V b, double r) {
    return [=](V p) {
        const V pa = p - a, ba = b - a;
        const double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
        return len(pa - ba * h) - r;
    };
}
// w is half the band's thickness: r 0.46 with w 0.03 covers radii 0.43 to 0.49.
Shape ring(V c, double r, double w) {
    return [=](V p) { return std::fabs(len(p - c) - r) - w; };
}
// A ring from angle a0 to a1 (degrees, counter-clockwise from +x).
Shape arc(V c, double r, double w, double a0, double a1) {
    return [=](V p) {
        const V d = p - c;
        // atan2 gives -180 to 180, so the angle is lifted by whole turns until it reaches a0. For
        // an arc from 0 to 270, a point straight below the centre comes out as -90, becomes 270
        // and still counts as on the arc.
        double a = std::atan2(d.y, d.x) * 180.0 / kPi;
        while (a < a0) a += 360.0;
        if (a <= a1) return std::fabs(len(d) - r) - w;
        // Outside the sweep the nearer end point decides, which closes the band with round caps of
        // radius w.
        const double r0 = a0 * kPi / 180.0, r1 = a1 * kPi / 180.0;
        const V e0 = c + V{std::cos(r0), std::sin(r0)} * r, e1 = c + V{std::cos(r1), std::sin(r1)} * r;
        return std::min(len(p - e0), len(p - e1)) - w;
    };
}
Shape polygon(std::vector<V> pts) {
    return [pts](V p) {
        double d = 1e9;
        bool inside = false;
        // j starts at the last point, so the closing edge is tested too and callers need not
        // repeat the first point. Either winding works.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const V a = pts[j], b = pts[i];
            const V pa = p - a, ba = b - a;
            const double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
            d = std::min(d, len(pa - ba * h));
            // Counts the edges crossed by a ray going right from p; an odd count means inside. The
            // first test must come first: it passes over level edges, which would divide by zero,
            // and counts a corner shared by two edges once.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}
// The smallest distance wins, so a point in any part is inside. Parts joined here blend as one
// shape and get one common rim from item, with no seams where they overlap.
Shape unite(std::vector<Shape> s) {
    return [s](V p) {
        double d = 1e9;
        for (const Shape& f : s) d = std::min(d, f(p));
        return d;
    };
}
// Keeps what is in a and not in b: negating b's distance swaps its inside and outside.
Shape cut(Shape a, Shape b) {
    return [a, b](V p) { return std::max(a(p), -b(p)); };
}
Shape grow(Shape a, double by) {
    return [a, by](V p) { return a(p) - by; };
}

// Pixels are stored row by row from the top and start fully transparent, so whatever no shape
// covers stays see-through.
class Picture {
  public:
    Picture() : px_(kSize * kSize, Rgba{0, 0, 0, 0}) {}
    // Paints a shape over what is there.
    void fill(const Shape& s, Rgba c) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                int in = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                        // 0.875 of a pixel. y is flipped because rows count downwards while the
                        // shapes have y up.
                        const V p{(x + (sx + 0.5) / kSamples) / kSize,
                                  1.0 - (y + (sy + 0.5) / kSamples) / kSize};
                        in += s(p) < 0.0 ? 1 : 0;
                    }
                if (!in) continue;
                // Coverage scales the alpha: a pixel with 8 of its 16 samples inside, painted at
                // alpha 0.9, gets 0.45.
                const double a = c.a * in / (kSamples * kSamples);
                Rgba& d = px_[static_cast<size_t>(y * kSize + x)];
                const double outA = a + d.a * (1.0 - a);
                // Usual "over" blending, divided by the resulting alpha to bring the colour back
                // to its unmultiplied form. On an empty pixel the old colour has no weight, so
                // soft edges keep the pure paint colour instead of darkening. The zero test covers
                // paint with no alpha.
                auto mix = [&](double src, double dst) {
                    return outA > 0.0 ? (src * a + dst * d.a * (1.0 - a)) / outA : 0.0;
                };
                d = Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
            }
    }
    // An item: a dark rim first so it reads on any background, then the shape.
    void item(const Shape& s, Rgba c) {
        // The rim is a whole enlarged shape, not an outline, so it also lies beneath the item and
        // shows through translucent paint such as the jar's. Its width of 0.025 is about 3 pixels.
        fill(grow(s, 0.025), Rgba{0.05, 0.04, 0.03, 0.75});
        fill(s, c);
    }
    bool write(const std::string& path) const {
        std::vector<uint8_t> out(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgba& p = px_[i];
            const double v[4] = {p.r, p.g, p.b, p.a};
            // Clamping comes before the cast so that a value slightly above 1 cannot wrap round to
            // a dark byte. 0.55 becomes 140.
            for (int k = 0; k < 4; ++k)
                out[i * 4 + static_cast<size_t>(k)] =
                    static_cast<uint8_t>(std::lround(std::clamp(v[k], 0.0, 1.0) * 255.0));
        }
        return stbi_write_png(path.c_str(), kSize, kSize, 4, out.data(), kSize * 4) != 0;
    }

  private:
    std::vector<Rgba> px_;
};

const Rgba kWhite{1, 1, 1, 1};
const Rgba kFaceDark{0.07, 0.08, 0.1, 0.55};

void pie(Picture& p, Rgba filling) {
    // The box removes everything below y = 0.24, giving the oval a flat base; the strip painted
    // last lies across that cut.
    const Shape crust = cut(ellipse({0.5, 0.4}, 0.4, 0.3), box({0.5, 0.12}, {0.5, 0.12}, 0.0));
    p.item(crust, Rgba{0.86, 0.6, 0.3, 1});
    p.fill(ellipse({0.5, 0.42}, 0.3, 0.16), Rgba{0.95, 0.72, 0.4, 1});
    // Three slanted slits, 0.14 apart, are the one place where the pies differ.
    for (int i = 0; i < 3; ++i)
        p.fill(stroke({0.36 + 0.14 * i, 0.36}, {0.42 + 0.14 * i, 0.5}, 0.022), filling);
    p.fill(box({0.5, 0.24}, {0.4, 0.035}, 0.03), Rgba{0.7, 0.45, 0.2, 1});
}

void potato(Picture& p, Rgba skin, bool eyes) {
    p.item(ellipse({0.5, 0.5}, 0.38, 0.26), skin);
    if (!eyes) return;
    const Rgba eye{0.35, 0.24, 0.13, 1};
    for (V c : {V{0.36, 0.56}, V{0.55, 0.44}, V{0.68, 0.58}, V{0.45, 0.62}}) p.fill(disc(c, 0.025), eye);
}

// Every picture by its sprite name; false for a name it does not know.
bool draw(const std::string& name, Picture& p) {
    // Names must match the table's keys exactly, and a new sprite under sprites/ needs a branch
    // here or main stops at it.
    if (name == "hud_button") {
        p.fill(disc({0.5, 0.5}, 0.445), kFaceDark);
        // The ring's inner edge, 0.465 - 0.02, equals the disc's radius of 0.445, so the two
        // translucent paints meet without a darker overlap. Change them together.
        p.fill(ring({0.5, 0.5}, 0.465, 0.02), Rgba{1, 1, 1, 0.9});
    } else if (name == "hud_ring") {
        p.fill(ring({0.5, 0.5}, 0.46, 0.03), kWhite);
    } else if (name == "hud_stick") {
        p.fill(disc({0.5, 0.5}, 0.475), Rgba{0.07, 0.08, 0.1, 0.35});
        p.fill(ring({0.5, 0.5}, 0.48, 0.015), Rgba{1, 1, 1, 0.7});
    } else if (name == "hud_knob") {
        p.fill(disc({0.5, 0.5}, 0.48), Rgba{1, 1, 1, 0.55});
        // The second disc adds to the first: alpha in the middle is 0.45 + 0.55 * 0.55, about
        // 0.75, against 0.55 at the border.
        p.fill(disc({0.5, 0.5}, 0.36), Rgba{1, 1, 1, 0.45});
    } else if (name == "hud_slot_frame") {
        // The smaller box leaves a border 0.05 wide with a transparent middle.
        p.fill(cut(box({0.5, 0.5}, {0.48, 0.48}, 0.14), box({0.5, 0.5}, {0.43, 0.43}, 0.1)), kWhite);
    } else if (name == "hud_slot_back") {
        p.fill(box({0.5, 0.5}, {0.47, 0.47}, 0.13), Rgba{0.07, 0.08, 0.1, 0.6});
    } else if (name == "crosshair") {
        // Joined before growing, so the dark halo follows both the ring and the dot and blends
        // once. The gap between them, from 0.13 to 0.28, keeps a clear band from 0.165 to 0.245.
        const Shape mark = unite({ring({0.5, 0.5}, 0.34, 0.06), disc({0.5, 0.5}, 0.13)});
        p.fill(grow(mark, 0.035), Rgba{0, 0, 0, 0.4});
        p.fill(mark, Rgba{1, 1, 1, 0.95});
    } else if (name == "icon_jump") {
        p.fill(polygon({{0.5, 0.86}, {0.82, 0.52}, {0.62, 0.52}, {0.62, 0.3}, {0.38, 0.3},
                        {0.38, 0.52}, {0.18, 0.52}}),
               kWhite);
        p.fill(box({0.5, 0.17}, {0.3, 0.045}, 0.04), kWhite);
    } else if (name == "icon_run") {
        const double w = 0.055;
        p.fill(disc({0.6, 0.82}, 0.085), kWhite);
        p.fill(stroke({0.55, 0.68}, {0.45, 0.44}, 0.07), kWhite);               // body
        // Both strokes share the elbow point, where their round ends form a smooth joint; move it
        // in both. The other limbs are built alike.
        p.fill(unite({stroke({0.53, 0.64}, {0.72, 0.56}, w), stroke({0.72, 0.56}, {0.82, 0.66}, w)}),
               kWhite);                                                          // front arm
        p.fill(unite({stroke({0.53, 0.64}, {0.36, 0.6}, w), stroke({0.36, 0.6}, {0.26, 0.48}, w)}),
               kWhite);                                                          // back arm
        p.fill(unite({stroke({0.45, 0.44}, {0.64, 0.3}, w), stroke({0.64, 0.3}, {0.6, 0.1}, w)}),
               kWhite);                                                          // front leg
        p.fill(unite({stroke({0.45, 0.44}, {0.34, 0.26}, w), stroke({0.34, 0.26}, {0.16, 0.22}, w)}),
               kWhite);                                                          // back leg
    } else if (name == "icon_take") {
        const double f = 0.062;
        p.fill(box({0.5, 0.34}, {0.2, 0.18}, 0.1), kWhite);  // palm
        p.fill(stroke({0.36, 0.46}, {0.36, 0.72}, f), kWhite);
        p.fill(stroke({0.47, 0.48}, {0.47, 0.82}, f), kWhite);
        p.fill(stroke({0.58, 0.48}, {0.58, 0.8}, f), kWhite);
        p.fill(stroke({0.68, 0.44}, {0.68, 0.7}, f), kWhite);
        p.fill(stroke({0.32, 0.3}, {0.18, 0.5}, f), kWhite);  // thumb
    } else if (name == "icon_throw") {
        p.fill(arc({0.5, 0.22}, 0.46, 0.05, 40.0, 165.0), kWhite);
        const double a = 40.0 * kPi / 180.0;
        // The arrowhead hangs on the arc's end at 40 degrees, about (0.85, 0.52). Centre, radius
        // and angle repeat those of the arc above and must change with them.
        const V tip = V{0.5, 0.22} + V{std::cos(a), std::sin(a)} * 0.46;
        p.fill(polygon({tip + V{0.1, -0.16}, tip + V{-0.17, -0.02}, tip + V{0.09, 0.1}}), kWhite);
        p.fill(disc({0.15, 0.28}, 0.1), kWhite);
    } else if (name == "item_wood") {
        p.item(box({0.46, 0.5}, {0.34, 0.14}, 0.1), Rgba{0.55, 0.36, 0.2, 1});
        p.fill(stroke({0.2, 0.52}, {0.6, 0.52}, 0.012), Rgba{0.4, 0.25, 0.13, 1});
        // Painted after the bark so that its own rim separates the cut end from the log.
        p.item(ellipse({0.8, 0.5}, 0.1, 0.14), Rgba{0.85, 0.68, 0.45, 1});
        p.fill(ring({0.8, 0.5}, 0.06, 0.01), Rgba{0.6, 0.42, 0.24, 1});
    } else if (name == "item_pie_potato") {
        pie(p, Rgba{0.98, 0.92, 0.65, 1});
    } else if (name == "item_pie_sausage") {
        pie(p, Rgba{0.75, 0.22, 0.18, 1});
    } else if (name == "item_pie_cabbage") {
        pie(p, Rgba{0.45, 0.72, 0.3, 1});
    } else if (name == "item_potato") {
        potato(p, Rgba{0.62, 0.45, 0.27, 1}, true);
    } else if (name == "item_potato_peeled") {
        potato(p, Rgba{0.97, 0.9, 0.6, 1}, false);
    } else if (name == "item_sausage") {
        p.item(arc({0.5, 0.12}, 0.4, 0.1, 35.0, 145.0), Rgba{0.72, 0.25, 0.2, 1});
        // Radius 0.44 keeps the highlight inside the body, which spans radii 0.3 to 0.5, and
        // nearer its upper edge.
        p.fill(arc({0.5, 0.12}, 0.44, 0.015, 60.0, 120.0), Rgba{0.9, 0.45, 0.38, 1});
    } else if (name == "item_cabbage") {
        p.item(disc({0.5, 0.48}, 0.36), Rgba{0.5, 0.75, 0.32, 1});
        const Rgba vein{0.75, 0.9, 0.55, 1};
        p.fill(arc({0.5, 0.2}, 0.3, 0.015, 50.0, 130.0), vein);
        p.fill(arc({0.5, 0.1}, 0.5, 0.015, 62.0, 118.0), vein);
        p.fill(stroke({0.5, 0.2}, {0.5, 0.8}, 0.015), vein);
    } else if (name == "item_flour") {
        p.item(unite({box({0.5, 0.4}, {0.3, 0.3}, 0.12), polygon({{0.3, 0.66}, {0.7, 0.66}, {0.62, 0.84}, {0.38, 0.84}})}),
               Rgba{0.96, 0.95, 0.9, 1});
        p.fill(box({0.5, 0.7}, {0.17, 0.03}, 0.02), Rgba{0.6, 0.45, 0.3, 1});
        p.fill(disc({0.5, 0.38}, 0.1), Rgba{0.85, 0.75, 0.4, 1});
    } else if (name == "item_poison") {
        p.item(unite({disc({0.5, 0.36}, 0.26), box({0.5, 0.7}, {0.08, 0.14}, 0.02)}), Rgba{0.55, 0.22, 0.65, 1});
        p.fill(box({0.5, 0.86}, {0.1, 0.05}, 0.02), Rgba{0.4, 0.28, 0.2, 1});
        p.fill(stroke({0.42, 0.28}, {0.58, 0.44}, 0.03), kWhite);
        p.fill(stroke({0.42, 0.44}, {0.58, 0.28}, 0.03), kWhite);
    } else if (name == "item_key") {
        // One united shape, so the rim runs round the whole key and does not cut across where the
        // teeth meet the shaft.
        const Shape key = unite({ring({0.28, 0.5}, 0.13, 0.055), box({0.6, 0.5}, {0.26, 0.045}, 0.02),
                                 box({0.78, 0.41}, {0.04, 0.08}, 0.01), box({0.66, 0.42}, {0.035, 0.06}, 0.01)});
        p.item(key, Rgba{0.93, 0.78, 0.22, 1});
    } else if (name == "item_parcel") {
        p.item(box({0.5, 0.45}, {0.34, 0.3}, 0.04), Rgba{0.72, 0.55, 0.35, 1});
        const Rgba twine{0.35, 0.5, 0.85, 1};
        p.fill(box({0.5, 0.45}, {0.035, 0.3}, 0.0), twine);
        p.fill(box({0.5, 0.45}, {0.34, 0.035}, 0.0), twine);
        p.fill(ring({0.42, 0.8}, 0.06, 0.02), twine);
        p.fill(ring({0.58, 0.8}, 0.06, 0.02), twine);
    } else if (name == "item_jar") {
        p.item(box({0.5, 0.42}, {0.26, 0.32}, 0.1), Rgba{0.7, 0.86, 0.95, 0.85});
        p.fill(box({0.5, 0.8}, {0.22, 0.06}, 0.03), Rgba{0.55, 0.55, 0.6, 1});
        p.fill(box({0.4, 0.44}, {0.04, 0.2}, 0.03), Rgba{1, 1, 1, 0.6});
    } else if (name == "item_roses") {
        const Rgba stem{0.25, 0.55, 0.25, 1};
        // Stems go first so that the blossoms, painted later, cover their upper ends.
        p.item(unite({stroke({0.5, 0.5}, {0.5, 0.08}, 0.03), stroke({0.35, 0.45}, {0.48, 0.1}, 0.03),
                      stroke({0.65, 0.45}, {0.52, 0.1}, 0.03)}),
               stem);
        p.item(ellipse({0.62, 0.25}, 0.09, 0.045), stem);
        const Rgba petal{0.88, 0.15, 0.28, 1}, inner{0.6, 0.05, 0.15, 1};
        for (V c : {V{0.32, 0.55}, V{0.68, 0.55}, V{0.5, 0.68}}) {
            p.item(disc(c, 0.14), petal);
            p.fill(arc(c, 0.06, 0.018, 0.0, 270.0), inner);
        }
    } else {
        // Nothing has been painted at this point; the caller reports the name and writes no file
        // for it.
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the folder is looked up relative to the working directory.
    const std::filesystem::path content = argc > 1 ? argv[1] : "content";
    const std::filesystem::path table = content / "assets" / "sprites.json";
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the sprite table\n", table.c_str());
        return 1;
    }
    nlohmann::json sprites;
    try {
        in >> sprites;
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "%s: not valid JSON (%s)\n", table.c_str(), e.what());
        return 1;
    }
    int written = 0;
    for (const auto& [name, entry] : sprites.items()) {
        const std::string file = entry.value("file", std::string());
        // Searching back from position 0 can match just at the start, so this is a prefix test;
        // sprites kept elsewhere are left alone and not counted.
        if (file.rfind("sprites/", 0) != 0) continue;
        // A fresh picture for each sprite, since fill blends with what is already there.
        Picture p;
        if (!draw(name, p)) {
            std::fprintf(stderr, "%s: no drawing for the sprite \"%s\"\n", table.c_str(), name.c_str());
            return 1;
        }
        const std::filesystem::path out = content / file;
        // Must come before the write, which does not create folders; one that already exists is no
        // error.
        std::filesystem::create_directories(out.parent_path());
        if (!p.write(out.string())) {
            std::fprintf(stderr, "%s: cannot write the picture\n", out.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d pictures in %s\n", written, (content / "sprites").c_str());
    return 0;
}
