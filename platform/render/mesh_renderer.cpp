/*
 * Registers the renderer's fields by name, warns about shapes that would draw nothing, and blends
 * the renderer's colour with one material. Validation and setMesh both advance meshVersion_, the
 * count a drawing cache compares.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/services/log.h"

namespace hs {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.field("shape", &MeshRenderer::shape)
        .field("size", &MeshRenderer::size)
        .field("center", &MeshRenderer::center)
        .field("color", &MeshRenderer::color)
        .field("model", &MeshRenderer::model)
        .field("texture", &MeshRenderer::texture)
        .field("materials", &MeshRenderer::materials)
        .field("vertices", &MeshRenderer::vertices)
        .field("normals", &MeshRenderer::normals)
        .field("triangles", &MeshRenderer::triangles);
}

void MeshRenderer::onValidate() {
    if (shapeKind() == PrimitiveShape::Unknown)
        log::warn(
            "{}: MeshRenderer.shape \"{}\" is none of box, sphere, cylinder, capsule, plane, "
            "ramp, mesh, model; nothing is drawn",
            object().path(), shape);
    if (shapeKind() == PrimitiveShape::Model && !model)
        log::warn("{}: MeshRenderer.shape is \"model\" but no model is set; nothing is drawn",
                  object().path());
    // The mesh fields are public and can change without setMesh, so validation counts as a mesh
    // change too.
    ++meshVersion_;
}

bool isOutlineMaterial(const Material& m) {
    // A search from position 0 can match only at the front, so "outlineFill" passes and "lit" does
    // not.
    return m.shader.rfind("outline", 0) == 0;
}

Color MeshRenderer::drawColor() const {
    Color c = color;
    for (const auto& m : materials) {
        // Empty slots and outline materials are passed over; the first one left tints the colour
        // and ends the loop. A red of 0.5 with a material red of 0.5 gives 0.25.
        if (!m || isOutlineMaterial(*m.get())) continue;
        c.r *= m->color.r;
        c.g *= m->color.g;
        c.b *= m->color.b;
        c.a *= m->color.a;
        break;
    }
    return c;
}

void MeshRenderer::setMesh(std::vector<Vec3> positions, std::vector<int32_t> triangleIndices,
                           std::vector<Vec3> vertexNormals) {
    shape = "mesh";
    vertices = std::move(positions);
    triangles = std::move(triangleIndices);
    normals = std::move(vertexNormals);
    ++meshVersion_;
}

}  // namespace hs
