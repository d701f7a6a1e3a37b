/*
 * Turns boxes, prisms, lathes, ellipsoids and rings into indexed triangles. look() stores a
 * texture and tint, and the solids that follow ask current() for the part with exactly that look,
 * so look() has to come first. A solid works out points, normals and texture coordinates around
 * its own origin; vertex() then applies the Place and appends them to the part. Triangles run
 * counter-clockwise seen from outside, and their indices count from the start of their own part,
 * not of the model.
 */
#include "tools/make_models/model_builder.h"

#include <cmath>

namespace models {

namespace {

constexpr float kPi = 3.14159265358979f;

glm::quat rotationOf(vec3 degrees) {
    const vec3 r = glm::radians(degrees);
    const glm::quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    const glm::quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    // The rightmost factor acts first on a vector, so the turn is about Z, then X, then Y.
    // Swapping factors changes solids turned about more than one axis.
    return qy * qx * qz;
}

// Texture axes of a flat face: u runs level, v up the face (or along Z on a level face), so
// planks lie flat and roof rows run along the eaves.
void faceAxes(vec3 n, vec3& u, vec3& v) {
    // The cross product vanishes when n points straight up or down and cannot be normalised, so X
    // serves as u there. For n = +Z the axes are u = +X, v = +Y; for n = +Y they are u = +X, v =
    // -Z.
    const vec3 level = glm::cross(vec3(0, 1, 0), n);
    u = glm::length(level) < 1e-4f ? vec3(1, 0, 0) : glm::normalize(level);
    v = glm::cross(n, u);
}

// A smooth bumpiness over directions: a few waves in seeded directions.
float bumps(vec3 dir, uint32_t seed) {
    uint32_t s = seed * 2654435761u + 12345u;
    auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result lies in
        // [-1, 1).
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        const vec3 k = glm::normalize(vec3(next(), next(), next()) + vec3(1e-3f));
        const float freq = 1.5f + 1.5f * (next() + 1.0f);
        const float phase = next() * kPi;
        sum += std::sin(glm::dot(dir, k) * freq + phase) / static_cast<float>(i + 1);
    }
    // The weights 1 + 1/2 + 1/3 + 1/4 + 1/5 add up to about 2.283, so dividing by 2.3 keeps the
    // result within -1..1. sphere() needs this for `lumps` to be an upper bound; more waves need a
    // larger divisor.
    return sum / 2.3f;
}

}  // namespace

// The main colour of each texture of the texture table: a tint is the wanted colour over it.
// Textures missing here are tinted by the colour as given.
vec3 textureBase(const std::string& name) {
    struct Base {
        const char* name;
        vec3 color;
    };
    // look() divides by these colours, so no component may be 0.
    static const Base bases[] = {
        {"planks", {0.62f, 0.45f, 0.29f}}, {"logs", {0.58f, 0.42f, 0.27f}},
        {"plaster", {0.93f, 0.91f, 0.86f}}, {"shingles", {0.5f, 0.36f, 0.26f}},
        {"bricks", {0.66f, 0.33f, 0.24f}}, {"stone", {0.62f, 0.61f, 0.58f}},
        {"cloth", {0.86f, 0.84f, 0.78f}}, {"bark", {0.44f, 0.34f, 0.25f}},
        {"leaves", {0.3f, 0.52f, 0.21f}}, {"metal", {0.6f, 0.61f, 0.63f}},
        {"straw", {0.88f, 0.76f, 0.42f}}};
    for (const Base& b : bases)
        if (name == b.name) return b.color;
    return vec3(1.0f);
}

void ModelBuilder::look(const std::string& texture, vec4 color) {
    if (!texture.empty()) {
        // A tint can only darken, so components brighter than the texture's own are cut to 1. Over
        // planks a wanted red of 0.31 gives 0.31 / 0.62 = 0.5, while 0.9 gives 1.45 and is kept as
        // 1.
        const vec3 tint = glm::clamp(vec3(color) / textureBase(texture), vec3(0.0f), vec3(1.0f));
        // Rounded as the file keeps it, so equal looks stay one part.
        color = vec4(glm::round(tint * 1000.0f) / 1000.0f, color.a);
    }
    look_ = Look{texture, color};
}

// Compares texture and colour exactly and adds a part when none matches. Parts therefore stand in
// order of first use, and a look() that no solid follows leaves no empty part. The reference
// points into parts_, so it holds only until a later call adds a part.
Part& ModelBuilder::current() {
    for (Part& p : parts_)
        if (p.look.texture == look_.texture && p.look.color == look_.color) return p;
    parts_.push_back(Part{look_, {}, {}, {}, {}});
    return parts_.back();
}

size_t ModelBuilder::triangleCount() const {
    size_t n = 0;
    for (const Part& p : parts_) n += p.triangles.size() / 3;
    return n;
}

// Turns the point about the solid's own origin before moving it to its place; the normal is only
// turned, since a shift does not change a direction.
uint32_t ModelBuilder::vertex(Part& part, vec3 pos, vec3 n, vec2 uv, const Place& p) {
    const glm::quat q = rotationOf(p.turn);
    part.positions.push_back(q * pos + p.at);
    part.normals.push_back(glm::normalize(q * n));
    part.uvs.push_back(uv);
    return static_cast<uint32_t>(part.positions.size() - 1);
}

// Corners in order around the face; wound so that the face looks away from the solid's centre
// (every solid here is convex around its local origin or says otherwise).
void ModelBuilder::quad(vec3 a, vec3 b, vec3 c, vec3 d, vec2 ua, vec2 ub, vec2 uc, vec2 ud,
                        const Place& p) {
    Part& part = current();
    // Only a, b and c set the normal, so d must lie in their plane. Vertices are not shared
    // between faces: a box corner is stored three times, once for each flat normal.
    const vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t i = vertex(part, a, n, ua, p), j = vertex(part, b, n, ub, p),
                   k = vertex(part, c, n, uc, p), l = vertex(part, d, n, ud, p);
    part.triangles.insert(part.triangles.end(), {i, j, k, i, k, l});
}

void ModelBuilder::box(vec3 size, Place p) {
    const vec3 h = size * 0.5f;
    const vec3 p000{-h.x, -h.y, -h.z}, p100{h.x, -h.y, -h.z}, p010{-h.x, h.y, -h.z},
        p110{h.x, h.y, -h.z};
    const vec3 p001{-h.x, -h.y, h.z}, p101{h.x, -h.y, h.z}, p011{-h.x, h.y, h.z},
        p111{h.x, h.y, h.z};
    auto face = [&](vec3 a, vec3 b, vec3 c, vec3 d) {
        const vec3 n = glm::normalize(glm::cross(b - a, c - a));
        vec3 u, v;
        faceAxes(n, u, v);
        // Measured from the box's centre before it is turned, so a face 2 m wide runs from u = -1
        // to 1 and the texture turns with the box.
        auto uv = [&](vec3 q) { return vec2(glm::dot(q, u), glm::dot(q, v)); };
        quad(a, b, c, d, uv(a), uv(b), uv(c), uv(d), p);
    };
    face(p000, p010, p110, p100);  // -Z
    face(p101, p111, p011, p001);  // +Z
    face(p001, p011, p010, p000);  // -X
    face(p100, p110, p111, p101);  // +X
    face(p010, p011, p111, p110);  // +Y
    face(p000, p100, p101, p001);  // -Y
}

void ModelBuilder::prism(float width, float height, float depth, Place p, float apexX) {
    const float w = width * 0.5f, d = depth * 0.5f;
    const vec3 l0{-w, 0, -d}, r0{w, 0, -d}, t0{apexX, height, -d};
    const vec3 l1{-w, 0, d}, r1{w, 0, d}, t1{apexX, height, d};
    // Centroid of the triangle: the corner x values -w, w and apexX average to apexX / 3. It lies
    // inside the prism, so flat() can tell which side of a face is outside.
    const vec3 centre{apexX / 3.0f, height / 3.0f, 0.0f};
    Part& part = current();
    auto flat = [&](std::vector<vec3> pts) {
        vec3 n = glm::normalize(glm::cross(pts[1] - pts[0], pts[2] - pts[0]));
        vec3 mid(0.0f);
        for (const vec3& q : pts) mid += q;
        mid /= static_cast<float>(pts.size());
        // A normal towards the centre means the corners came in clockwise, so order and normal are
        // flipped together. {l0, r0, t0} gives +Z on the -Z end and is reversed here; corners may
        // thus be listed in either direction around a face.
        if (glm::dot(n, mid - centre) < 0.0f) {
            std::vector<vec3> rev(pts.rbegin(), pts.rend());
            pts = rev;
            n = -n;
        }
        vec3 u, v;
        faceAxes(n, u, v);
        const uint32_t first = static_cast<uint32_t>(part.positions.size());
        for (const vec3& q : pts) vertex(part, q, n, vec2(glm::dot(q, u), glm::dot(q, v)), p);
        for (uint32_t i = 1; i + 1 < pts.size(); ++i)
            part.triangles.insert(part.triangles.end(), {first, first + i, first + i + 1});
    };
    flat({l0, r0, t0});
    flat({l1, r1, t1});
    flat({l0, t0, t1, l1});
    flat({r0, r1, t1, t0});
    flat({l0, l1, r1, r0});
}

void ModelBuilder::lathe(const std::vector<vec2>& profile, int segments, Place p, bool caps) {
    if (profile.size() < 2 || segments < 3) return;
    Part& part = current();
    float rmax = 0.0f;
    for (const vec2& q : profile) rmax = std::max(rmax, q.x);
    // Each span of the profile gets rings of its own; its ends share the neighbour's normal where
    // the profile bends gently, so round shapes shade round and rims stay crisp.
    const size_t spans = profile.size() - 1;
    std::vector<vec2> spanNormal(spans);
    for (size_t s = 0; s < spans; ++s) {
        const vec2 d = profile[s + 1] - profile[s];
        // The span turned by a quarter: a side going straight up, (0, 1), gives (1, 0), away from
        // the axis. A profile listed from top to bottom would get normals pointing inwards. A span
        // without length has no direction and takes (1, 0).
        spanNormal[s] = glm::length(d) > 0.0f ? glm::normalize(vec2(d.y, -d.x)) : vec2(1, 0);
    }
    auto endNormal = [&](size_t s, size_t other) {
        // For s = 0 the caller's s - 1 wraps to the largest size_t, so this one test covers both
        // ends of the profile.
        if (other >= spans) return spanNormal[s];
        // A dot product below 0.5 is a bend of more than 60 degrees, kept as a hard edge.
        if (glm::dot(spanNormal[s], spanNormal[other]) < 0.5f) return spanNormal[s];
        return glm::normalize(spanNormal[s] + spanNormal[other]);
    };
    float arc = 0.0f;
    for (size_t s = 0; s < spans; ++s) {
        const vec2 a = profile[s], b = profile[s + 1];
        const vec2 na = endNormal(s, s - 1), nb = endNormal(s, s + 1);
        const float len = glm::length(b - a);
        const uint32_t lower = static_cast<uint32_t>(part.positions.size());
        for (int end = 0; end < 2; ++end) {
            const vec2 q = end ? b : a;
            const vec2 n = end ? nb : na;
            // One vertex more than there are segments: the last repeats the first position with u
            // a full turn on, or the texture would run backwards across the closing strip.
            for (int i = 0; i <= segments; ++i) {
                const float ang = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
                const float sn = std::sin(ang), cs = std::cos(ang);
                vertex(part, vec3(q.x * sn, q.y, q.x * cs), vec3(n.x * sn, n.y, n.x * cs),
                       vec2(ang * rmax, arc + (end ? len : 0.0f)), p);
            }
        }
        arc += len;
        const uint32_t upper = lower + static_cast<uint32_t>(segments) + 1;
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // At radius 0 the points of a ring coincide, so the triangle with two corners there
            // has no area and is left out.
            if (b.x > 0.0f) part.triangles.insert(part.triangles.end(), {lower + i, upper + i + 1, upper + i});
            if (a.x > 0.0f) part.triangles.insert(part.triangles.end(), {lower + i, lower + i + 1, upper + i + 1});
        }
    }
    if (!caps) return;
    auto cap = [&](vec2 q, bool top) {
        if (q.x <= 0.0f) return;
        const vec3 n(0, top ? 1.0f : -1.0f, 0);
        const uint32_t centre = vertex(part, vec3(0, q.y, 0), n, vec2(0), p);
        for (int i = 0; i <= segments; ++i) {
            const float ang = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const vec3 at(q.x * std::sin(ang), q.y, q.x * std::cos(ang));
            vertex(part, at, n, vec2(at.x, at.z), p);
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t r = centre + 1 + i;
            if (top) part.triangles.insert(part.triangles.end(), {centre, r, r + 1});
            else part.triangles.insert(part.triangles.end(), {centre, r + 1, r});
        }
    };
    cap(profile.front(), false);
    cap(profile.back(), true);
}

void ModelBuilder::cylinder(float rBottom, float rTop, float height, int segments, Place p,
                            bool caps) {
    lathe({vec2(rBottom, -height * 0.5f), vec2(rTop, height * 0.5f)}, segments, p, caps);
}

void ModelBuilder::sphere(vec3 radii, int segments, int rings, Place p, float lumps,
                          uint32_t seed) {
    if (segments < 3 || rings < 2) return;
    Part& part = current();
    auto surface = [&](float lat, float lon) {
        const vec3 dir(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
        const float k = lumps > 0.0f ? 1.0f + lumps * bumps(dir, seed) : 1.0f;
        return dir * radii * k;
    };
    const float rmax = std::max(radii.x, std::max(radii.y, radii.z));
    const uint32_t first = static_cast<uint32_t>(part.positions.size());
    for (int j = 0; j <= rings; ++j) {
        const float lat = -kPi * 0.5f + kPi * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            const float lon = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const vec3 at = surface(lat, lon);
            const vec3 dir(std::cos(lat) * std::sin(lon), std::sin(lat),
                           std::cos(lat) * std::cos(lon));
            // Dividing by the radii gives the true normal of an ellipsoid, which differs from dir
            // where the radii do.
            vec3 n = glm::normalize(dir / radii);
            // Bumps tilt the surface, so the normal comes from the cross product of two small
            // steps along it. At the poles a step in longitude goes nowhere, so those rows keep
            // the smooth normal.
            if (lumps > 0.0f && j > 0 && j < rings) {
                const float e = 1e-3f;
                const vec3 dLon = surface(lat, lon + e) - surface(lat, lon - e);
                const vec3 dLat = surface(lat + e, lon) - surface(lat - e, lon);
                vec3 m = glm::cross(dLon, dLat);
                if (glm::length(m) > 0.0f) {
                    m = glm::normalize(m);
                    n = glm::dot(m, dir) < 0.0f ? -m : m;
                }
            }
            vertex(part, at, n, vec2(lon * rmax, (lat + kPi * 0.5f) * rmax), p);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments) + 1;
    for (uint32_t j = 0; j < static_cast<uint32_t>(rings); ++j) {
        const uint32_t lower = first + j * row, upper = lower + row;
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // Leaves out triangles with two corners on a pole: 8 segments and 4 rings give 8 * (4
            // - 1) * 2 = 48 triangles.
            if (j + 1 < static_cast<uint32_t>(rings))
                part.triangles.insert(part.triangles.end(), {lower + i, upper + i + 1, upper + i});
            if (j > 0)
                part.triangles.insert(part.triangles.end(), {lower + i, lower + i + 1, upper + i + 1});
        }
    }
}

void ModelBuilder::torus(float radius, float tube, int segments, int sides, Place p, float arc) {
    if (segments < 3 || sides < 3) return;
    Part& part = current();
    const float span = glm::radians(arc);
    const uint32_t first = static_cast<uint32_t>(part.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = span * static_cast<float>(i) / static_cast<float>(segments);
        const vec3 out(std::sin(a), 0.0f, std::cos(a));
        for (int j = 0; j <= sides; ++j) {
            const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            // The normal points outwards at b = 0 and to +Y a quarter turn on; the surface lies
            // `tube` along it from the centre line. An arc below 360 gets no end discs.
            const vec3 n = out * std::cos(b) + vec3(0, std::sin(b), 0);
            vertex(part, out * radius + n * tube, n,
                   vec2(a * radius, b * tube), p);
        }
    }
    const uint32_t row = static_cast<uint32_t>(sides) + 1;
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            const uint32_t a = first + i * row + j, b = a + row;
            part.triangles.insert(part.triangles.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
}

}  // namespace models
