#include "interaction/outline.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/scene/assets.h"

namespace hs {

namespace {

bool samePosition(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool lessPosition(const Vec3& a, const Vec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

bool hasNaN(const Vec3& p) {
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

AssetRef<Material> material(const char* path) {
    return AssetRef<Material>{assets::find<Material>(path)};
}

}  // namespace

void Outline::describe(ClassBuilder<Outline>& c) {
    c.field("outlineObject", &Outline::outlineObject)
        .field("outlineFilter", &Outline::outlineFilter)
        .field("outlineRenderer", &Outline::outlineRenderer)
        .op("Create", &Outline::Create)
        .op("Recalculate", &Outline::Recalculate);
}

void Outline::awake() {
    if (!Created()) {
        Create();
        // As a level stores its outline children: hidden until the first highlight.
        Visible(false);
    } else if (outlineFilter && !outlineFilter->sharedMesh) {
        // A copy of an object whose child was built in play: meshes are not copied with fields.
        Recalculate();
    }
}

void Outline::Create() {
    Object* child = world().createObject(kChildName, &object());
    outlineObject = child;
    Transform& t = child->transform();
    t.setLocalPosition(Vec3(0.0f));
    t.setLocalEulerAngles(Vec3(0.0f));
    t.setLocalScale(Vec3(1.0f));

    auto* filter = child->addComponent<MeshFilter>();
    outlineFilter = filter;
    filter->sharedMesh = buildOutlineMesh();

    auto* r = child->addComponent<MeshRenderer>();
    outlineRenderer = r;
    r->materials = {material(kMaskMaterial), material(kFillMaterial)};
    mirrorModel(*r);
}

void Outline::Recalculate() {
    if (outlineFilter) outlineFilter->sharedMesh = buildOutlineMesh();
}

std::shared_ptr<Mesh> Outline::buildOutlineMesh() const {
    const std::shared_ptr<Mesh> source = drawnMeshOf(object());
    auto m = std::make_shared<Mesh>();
    if (source) {
        m->setVertices(source->vertices());
        m->setTriangles(source->triangles());
    }
    m->recalculateBounds();
    m->recalculateNormals();
    m->recalculateTangents();
    if (source) m->setUVs(kSmoothNormalChannel, CalculateNormals(*source));
    m->name = kMeshName;
    return m;
}

// The child's renderer draws the owner's model in the owner's colour, so that a renderer that
// only knows models still shows the object under its rim.
void Outline::mirrorModel(MeshRenderer& r) const {
    if (const auto* own = object().getComponent<MeshRenderer>()) {
        r.shape = own->shape;
        r.size = own->size;
        r.center = own->center;
        r.model = own->model;
        r.texture = own->texture;
        r.vertices = own->vertices;
        r.normals = own->normals;
        r.triangles = own->triangles;
        r.color = own->drawColor();
        r.onValidate();
    } else if (outlineFilter && outlineFilter->sharedMesh) {
        const Mesh& m = *outlineFilter->sharedMesh;
        r.setMesh(m.vertices(), m.triangles(), m.normals());
    }
}

std::vector<Vec3> Outline::CalculateNormals(const Mesh& mesh) {
    const std::vector<Vec3>& positions = mesh.vertices();
    const std::vector<Vec3>& own = mesh.normals();
    const size_t n = positions.size();
    std::vector<Vec3> result(n, Vec3(0.0f));
    std::copy_n(own.begin(), std::min(n, own.size()), result.begin());

    // Group vertex indices by exact position. A position with a NaN equals nothing, not even
    // itself, so such vertices stay alone (and out of the sort, which needs an ordering).
    std::vector<uint32_t> order;
    order.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        if (!hasNaN(positions[i])) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return lessPosition(positions[a], positions[b]);
    });

    for (size_t first = 0; first < order.size();) {
        size_t last = first + 1;
        while (last < order.size() && samePosition(positions[order[first]], positions[order[last]]))
            ++last;
        if (last - first > 1) {
            Vec3 sum(0.0f);
            for (size_t k = first; k < last; ++k) sum += result[order[k]];
            const float len = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
            const Vec3 smooth = len > 0.00001f ? sum / len : Vec3(0.0f);
            for (size_t k = first; k < last; ++k) result[order[k]] = smooth;
        }
        first = last;
    }
    return result;
}

}  // namespace hs
