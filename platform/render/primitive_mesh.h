#pragma once
// Triangle geometry of the primitive models every renderer (and a mesh collider) can be made of.
// Sizes at a scale of 1: box, sphere and ramp fit the unit cube around the origin; cylinder and
// capsule are 1 across and 2 tall along Y; the plane is 1 × 1 in XZ facing +Y. Front faces wind
// clockwise seen from the front (cross(b − a, c − a) points out of the model).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace hs {

// Mesh is data on the renderer, Model a model asset: neither is a primitive of its own.
enum class PrimitiveShape : uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Ramp, Mesh, Model, Unknown };

/// The shape of a name as scenes write it ("box", "sphere", ...); Unknown for any other name.
PrimitiveShape primitiveShapeFromName(std::string_view name);
const char* primitiveShapeName(PrimitiveShape s);

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // one per position
    std::vector<uint32_t> indices;  // three per triangle
};

/// Fills `out` with the primitive's triangles (Mesh, Model and Unknown give nothing).
void buildPrimitiveMesh(PrimitiveShape shape, MeshData& out);

/// Radius of the sphere around the origin that holds the primitive at a scale of 1.
float primitiveBoundingRadius(PrimitiveShape shape);

}  // namespace hs
