/*
 * Generates the triangles of the primitive shapes and maps shapes to and from their names.
 * buildPrimitiveMesh empties the output, wraps it in a Builder and hands that to one shape
 * function, which appends vertices and then triangles that refer to them by index. Round shapes
 * are stacks of rings joined by bands, flat ones are quads and single triangles. The bounding
 * radii are constants worked out from the same dimensions, so a change to a shape's size must be
 * made in both places.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>

namespace hs {

namespace {

constexpr float kPi = 3.14159265358979f;
// Each step is 15 degrees. A ring stores 25 vertices, because the first position is repeated at
// the end.
constexpr int kSegments = 24;  // around the Y axis: round enough at phone sizes, cheap in bulk

// Holds a reference to the caller's mesh, which must outlive it. Positions and normals are pushed
// together, so they stay one to one and the returned index fits both.
struct Builder {
    MeshData& m;
    uint32_t vertex(Vec3 p, Vec3 n) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        return static_cast<uint32_t>(m.positions.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        m.indices.push_back(a);
        m.indices.push_back(b);
        m.indices.push_back(c);
    }
    // A flat quad with corners in order around it; the winding follows the normal.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        // Takes the normal from the first three corners, so the four must lie in one plane and a,
        // b, c must not be in line, or normalize would divide by zero. For the box's top, (0,0,1)
        // × (1,0,1) gives (0,1,0). The corners are not shared with neighbouring faces, which keeps
        // the edges hard.
        const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const uint32_t i = vertex(a, n), j = vertex(b, n), k = vertex(c, n), l = vertex(d, n);
        tri(i, j, k);
        tri(i, k, l);
    }
    void flatTri(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        // C++ leaves the order of these three vertex calls open, but each returns its own corner's
        // index, so the winding holds in whatever order they are stored.
        tri(vertex(a, n), vertex(b, n), vertex(c, n));
    }
};

// Quads of the box as corner lists whose cross product points outwards.
void box(Builder& b) {
    const float h = 0.5f;
    const Vec3 p000{-h, -h, -h}, p100{h, -h, -h}, p010{-h, h, -h}, p110{h, h, -h};
    const Vec3 p001{-h, -h, h}, p101{h, -h, h}, p011{-h, h, h}, p111{h, h, h};
    b.quad(p000, p010, p110, p100);  // -Z
    b.quad(p101, p111, p011, p001);  // +Z
    b.quad(p001, p011, p010, p000);  // -X
    b.quad(p100, p110, p111, p101);  // +X
    b.quad(p010, p011, p111, p110);  // +Y
    b.quad(p000, p100, p101, p001);  // -Y
}

void ramp(Builder& b) {
    const float h = 0.5f;
    const Vec3 p000{-h, -h, -h}, p100{h, -h, -h};
    const Vec3 p001{-h, -h, h}, p101{h, -h, h}, p011{-h, h, h}, p111{h, h, h};
    // The edges (0,1,1) and (1,1,1) have the cross product (0,1,-1), so the slope's normal leans
    // up and towards -Z.
    b.quad(p000, p011, p111, p100);  // the slope, rising towards +Z
    b.quad(p101, p111, p011, p001);  // +Z
    b.quad(p000, p100, p101, p001);  // -Y
    b.flatTri(p001, p011, p000);     // -X
    b.flatTri(p100, p111, p101);     // +X
}

void plane(Builder& b) {
    const float h = 0.5f;
    // One quad with a single facing: seen from below it shows only its back.
    b.quad(Vec3(-h, 0, -h), Vec3(-h, 0, h), Vec3(h, 0, h), Vec3(h, 0, -h));
}

// A ring of vertices at height y and radius r with outward normals tilted by ny.
uint32_t ring(Builder& b, float y, float r, float ny, float nr) {
    const uint32_t first = static_cast<uint32_t>(b.m.positions.size());
    // The loop includes kSegments, so the last vertex lies where the first does and band can use i
    // + 1 without wrapping round.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const float s = std::sin(a), c = std::cos(a);
        b.vertex(Vec3(r * s, y, r * c), glm::normalize(Vec3(nr * s, ny, nr * c)));
    }
    return first;
}

// Joins two rings (lower, upper) with quads facing out.
void band(Builder& b, uint32_t lower, uint32_t upper) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
        // Both triangles share the diagonal from lower + i to upper + i + 1. Swapping the two
        // rings in the call would turn the faces inwards.
        b.tri(lower + i, upper + i + 1, upper + i);
        b.tri(lower + i, lower + i + 1, upper + i + 1);
    }
}

void cap(Builder& b, float y, float r, bool up) {
    const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    // The cap gets vertices of its own even though its rim coincides with a side ring: the side
    // needs normals pointing outwards, the cap needs them along Y.
    const uint32_t centre = b.vertex(Vec3(0.0f, y, 0.0f), n);
    const uint32_t first = static_cast<uint32_t>(b.m.positions.size());
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        b.vertex(Vec3(r * std::sin(a), y, r * std::cos(a)), n);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
        // Angles run from +Z towards +X, so centre, i, i + 1 faces up; the lower cap swaps the
        // last two to face down.
        if (up)
            b.tri(centre, first + i, first + i + 1);
        else
            b.tri(centre, first + i + 1, first + i);
    }
}

void cylinder(Builder& b) {
    const uint32_t lo = ring(b, -1.0f, 0.5f, 0.0f, 1.0f);
    const uint32_t hi = ring(b, 1.0f, 0.5f, 0.0f, 1.0f);
    band(b, lo, hi);
    cap(b, 1.0f, 0.5f, true);
    cap(b, -1.0f, 0.5f, false);
}

// Latitude rings of a sphere of radius r split at the equator by `stretch` (a capsule's body).
void roundBody(Builder& b, float r, float stretch, int stacks) {
    uint32_t prev = 0;
    bool havePrev = false;
    for (int s = 0; s <= stacks; ++s) {
        // From the south pole up; the equator ring is doubled so the body can be stretched.
        const float lat = -0.5f * kPi + kPi * static_cast<float>(s) / static_cast<float>(stacks);
        const float ny = std::sin(lat), nr = std::cos(lat);
        const bool north = s * 2 > stacks;
        // The equator is met only when stacks is even, which a stretched body needs for its
        // straight side. The capsule has r and stretch at 0.5, so its lower half spans y -1 to
        // -0.5, the side -0.5 to 0.5 and the upper half 0.5 to 1.
        const bool equator = stretch > 0.0f && s * 2 == stacks;
        const float y = r * ny + (north ? stretch : -stretch);
        uint32_t cur = ring(b, equator ? -stretch : y, r * nr, ny, nr);
        if (havePrev) band(b, prev, cur);
        if (equator) {
            const uint32_t top = ring(b, stretch, r * nr, ny, nr);
            band(b, cur, top);
            cur = top;
        }
        prev = cur;
        havePrev = true;
    }
}

}  // namespace

PrimitiveShape primitiveShapeFromName(std::string_view n) {
    // Matching is exact and case-sensitive. "cube" is accepted as a second name, but
    // primitiveShapeName gives back "box" for it.
    if (n == "box" || n == "cube") return PrimitiveShape::Box;
    if (n == "sphere") return PrimitiveShape::Sphere;
    if (n == "cylinder") return PrimitiveShape::Cylinder;
    if (n == "capsule") return PrimitiveShape::Capsule;
    if (n == "plane") return PrimitiveShape::Plane;
    if (n == "ramp") return PrimitiveShape::Ramp;
    if (n == "mesh") return PrimitiveShape::Mesh;
    if (n == "model") return PrimitiveShape::Model;
    return PrimitiveShape::Unknown;
}

const char* primitiveShapeName(PrimitiveShape s) {
    switch (s) {
        case PrimitiveShape::Box:
            return "box";
        case PrimitiveShape::Sphere:
            return "sphere";
        case PrimitiveShape::Cylinder:
            return "cylinder";
        case PrimitiveShape::Capsule:
            return "capsule";
        case PrimitiveShape::Plane:
            return "plane";
        case PrimitiveShape::Ramp:
            return "ramp";
        case PrimitiveShape::Mesh:
            return "mesh";
        case PrimitiveShape::Model:
            return "model";
        case PrimitiveShape::Unknown:
            break;
    }
    return "unknown";
}

void buildPrimitiveMesh(PrimitiveShape shape, MeshData& out) {
    // Clearing first lets a caller reuse one MeshData, and leaves it empty for the shapes that add
    // no geometry.
    out.positions.clear();
    out.normals.clear();
    out.indices.clear();
    Builder b{out};
    switch (shape) {
        case PrimitiveShape::Box:
            box(b);
            break;
        case PrimitiveShape::Ramp:
            ramp(b);
            break;
        case PrimitiveShape::Plane:
            plane(b);
            break;
        case PrimitiveShape::Cylinder:
            cylinder(b);
            break;
        case PrimitiveShape::Sphere:
            roundBody(b, 0.5f, 0.0f, 16);
            break;
        case PrimitiveShape::Capsule:
            roundBody(b, 0.5f, 0.5f, 16);
            break;
        case PrimitiveShape::Mesh:
        case PrimitiveShape::Model:
        case PrimitiveShape::Unknown:
            break;
    }
}

float primitiveBoundingRadius(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
        case PrimitiveShape::Ramp:
            // Half the unit cube's diagonal, √3 / 2; the ramp reaches the same far corners.
            return 0.8660254f;
        case PrimitiveShape::Sphere:
            return 0.5f;
        case PrimitiveShape::Cylinder:
            // Distance from the centre to a cap's rim: √(1² + 0.5²).
            return 1.1180340f;
        case PrimitiveShape::Capsule:
            return 1.0f;
        case PrimitiveShape::Plane:
            // Half the diagonal of the unit square, √2 / 2.
            return 0.7071068f;
        case PrimitiveShape::Mesh:
        case PrimitiveShape::Model:
        case PrimitiveShape::Unknown:
            break;
    }
    // The extent of these depends on data this function is not given, so 0 means no known radius.
    return 0.0f;
}

}  // namespace hs
