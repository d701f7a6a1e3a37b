// The outline highlight: the smoothed normals, the child that draws the rim and its mesh, and the
// children a level gets when it is loaded.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/interactive.h"
#include "interaction/outline.h"
#include "platform/render/primitive_mesh.h"
#include "tests/interaction/interaction_scene.h"
#include "tests/support/engine_fixture.h"

namespace hs::test {
namespace {

// Builds a mesh from just the data a case needs. Positions go in before the normals and indices
// that refer to them, and a setter that rejects its data fails the test. Triangles may be left
// out, since most cases here depend only on positions and normals.
Mesh meshOf(std::vector<Vec3> positions, std::vector<Vec3> normals,
            std::vector<int32_t> tris = {}) {
    Mesh m("test");
    m.setVertices(std::move(positions));
    EXPECT_TRUE(m.setNormals(std::move(normals)));
    EXPECT_TRUE(m.setTriangles(std::move(tris)));
    return m;
}

// Six faces with four vertices each make 24, so three vertices share each corner. Their normals
// lie along different axes and sum to (±1, ±1, ±1), which normalises to about 0.577 in each
// component.
TEST(CalculateNormals, a_24_vertex_cube_gets_the_corner_diagonal_at_every_vertex) {
    MeshData box;
    buildPrimitiveMesh(PrimitiveShape::Box, box);
    ASSERT_EQ(box.positions.size(), 24u);
    const Mesh m = meshOf(box.positions, box.normals);
    const std::vector<Vec3> n = Outline::CalculateNormals(m);
    ASSERT_EQ(n.size(), 24u);
    const float third = 1.0f / std::sqrt(3.0f);
    for (size_t i = 0; i < n.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(std::fabs(n[i][k]), third, 1e-6f) << "vertex " << i;
            // Pointing out of the corner, the way the position does.
            EXPECT_GT(n[i][k] * box.positions[i][k], 0.0f) << "vertex " << i;
        }
    }
}

// Each position occurs twice, once with a normal of +Y and once with -Y, so the sum is zero.
// Normalising that would divide by zero; the result has to be a plain zero vector rather than NaN.
TEST(CalculateNormals, the_two_sides_of_a_sheet_cancel_out_to_the_zero_vector) {
    const Mesh m = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}},
                          {0, 2, 1, 3, 4, 5});
    for (const Vec3& v : Outline::CalculateNormals(m)) EXPECT_EQ(v, Vec3(0.0f));
}

// The first two positions differ by the smallest possible float step in x, and the others reuse
// nearly the same numbers on different axes. Merging by tolerance, or ignoring which axis a value
// is on, would blend the normals. Exact equality also means that a normal with no partner comes
// back unchanged.
TEST(CalculateNormals, distinct_positions_keep_their_own_normals_even_one_float_step_apart) {
    const float x = 0.75f;
    const float up = std::nextafter(x, 2.0f);
    const Vec3 a(0.6f, 0.0f, 0.8f), b(0.0f, 1.0f, 0.0f), c(0.0f, 0.0f, -1.0f), d(1.0f, 0.0f, 0.0f);
    const Mesh m =
        meshOf({{x, 1, 1}, {up, 1, 1}, {1, x, 1}, {1, 1, std::nextafter(x, 0.0f)}}, {a, b, c, d});
    EXPECT_EQ(Outline::CalculateNormals(m), (std::vector<Vec3>{a, b, c, d}));
}

// The sum is (1, 0, 0) + (1, 0, 0) + (0, 1, 0) = (2, 1, 0), or about (0.894, 0.447, 0) once
// normalised. Dropping the repeated normal would give (0.707, 0.707, 0) instead.
TEST(CalculateNormals, copies_at_one_position_count_each_with_equal_weight) {
    // Two copies of one face's vertex (a texture seam) and one of another face.
    const Vec3 p(1, 2, 3);
    const Mesh m = meshOf({p, p, p, {0, 0, 0}}, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    const std::vector<Vec3> n = Outline::CalculateNormals(m);
    const Vec3 want = glm::normalize(Vec3(2, 1, 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(n[i].x, want.x, 1e-6f);
        EXPECT_NEAR(n[i].y, want.y, 1e-6f);
        EXPECT_EQ(n[i].z, 0.0f);
    }
    EXPECT_EQ(n[3], Vec3(0, 0, 1));
}

// The two zeros compare equal but have different bits, so grouping positions by their raw bytes
// would split them. Grouped together, the normals add to (1, 1, 0) and give 0.707 in x.
TEST(CalculateNormals, plus_and_minus_zero_are_one_position) {
    const Mesh m = meshOf({{0.0f, 1, 1}, {-0.0f, 1, 1}}, {{1, 0, 0}, {0, 1, 0}});
    const std::vector<Vec3> n = Outline::CalculateNormals(m);
    EXPECT_EQ(n[0], n[1]);
    EXPECT_NEAR(n[0].x, 1.0f / std::sqrt(2.0f), 1e-6f);
}

// Loads only the objects a test names, without HUD, eye or inventory, so child counts and
// highlights depend on those objects alone.
class OutlineChild : public EngineTest {
  protected:
    void build(const std::string& objects) {
        const Status s = load(R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(s) << s.message();
    }
};

TEST_F(OutlineChild, create_builds_the_child_its_mesh_and_its_two_materials_in_order) {
    // The parent is moved, turned and scaled so that a child wrongly given world values would
    // differ from the identity local transform expected below.
    build(R"({"name": "Jar", "position": [2, 0, 1], "rotation": [0, 30, 0], "scale": [2, 2, 2],
              "components": [{"class": "MeshRenderer", "size": [0.5, 1, 0.5], "color": [0.2, 0.4, 0.6, 1]}]})");
    Object* jar = world.findByPath("/Jar");
    auto* outline = jar->addComponent<Outline>();
    // Added in play to an object with no child: the creation step has built one already.
    ASSERT_TRUE(outline->Created());
    // Destruction is queued, so the pending list is cleared to make the child really gone. Only
    // then does Created turn false and the explicit Create below start from nothing.
    world.destroy(outline->outlineObject.get());
    world.clearPendingDestroys();
    ASSERT_FALSE(outline->Created());

    outline->Create();
    Object* child = outline->outlineObject.get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Outline");
    EXPECT_EQ(child->parent(), jar);
    EXPECT_EQ(jar->findChild("Outline"), child);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(outline->Visible());
    EXPECT_EQ(child->transform().localPosition(), Vec3(0.0f));
    EXPECT_EQ(child->transform().localRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(child->transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(outline->outlineFilter.get(), child->getComponent<MeshFilter>());
    EXPECT_EQ(outline->outlineRenderer.get(), child->getComponent<MeshRenderer>());

    const Mesh& mesh = *outline->outlineFilter->sharedMesh;
    // The outline must copy the mesh the parent draws, so vertices and triangles are compared with
    // that source and not with fixed numbers.
    const auto source = drawnMeshOf(*jar);
    EXPECT_EQ(mesh.name, "Outline (Procedural)");
    EXPECT_EQ(mesh.vertices(), source->vertices());
    EXPECT_EQ(mesh.triangles(), source->triangles());
    EXPECT_EQ(mesh.normals().size(), mesh.vertexCount());
    EXPECT_EQ(mesh.tangents().size(), mesh.vertexCount());
    // Extents are half the size: (0.5, 1, 0.5) gives (0.25, 0.5, 0.25). The parent's scale of 2
    // must not be baked into the mesh, as the child already inherits it.
    EXPECT_EQ(mesh.bounds().extents, Vec3(0.25f, 0.5f, 0.25f));
    // The smoothed normals travel in texture channel 3 as three components, separate from the
    // mesh's own normals. The loop below checks that no other channel is filled.
    EXPECT_EQ(mesh.uvDimension(3), 3);
    std::vector<Vec3> smooth;
    mesh.getUVs(3, smooth);
    EXPECT_EQ(smooth, Outline::CalculateNormals(*source));
    for (int channel : {0, 1, 2, 4, 5, 6, 7}) EXPECT_EQ(mesh.uvDimension(channel), 0) << channel;

    // The order is part of the contract: the mask comes first and the fill second.
    const auto& materials = outline->outlineRenderer->materials;
    ASSERT_EQ(materials.size(), 2u);
    ASSERT_TRUE(materials[0] && materials[1]);
    EXPECT_EQ(materials[0]->name, "Materials/OutlineMask");
    EXPECT_EQ(materials[1]->name, "Materials/OutlineFill");
    EXPECT_TRUE(isOutlineMaterial(*materials[0].get()));
    EXPECT_TRUE(isOutlineMaterial(*materials[1].get()));
    EXPECT_GT(materials[1]->width, 0.0f);
}

TEST_F(OutlineChild, recalculate_swaps_in_a_new_mesh_and_keeps_the_child_and_its_materials) {
    build(R"({"name": "Jar", "components": [{"class": "MeshRenderer"}, {"class": "Outline"}]})");
    Object* jar = world.findByPath("/Jar");
    auto* outline = jar->getComponent<Outline>();
    Object* child = outline->outlineObject.get();
    // Mesh and materials are kept from before the call, because one must be replaced and the other
    // must not.
    const auto oldMesh = outline->outlineFilter->sharedMesh;
    const auto oldMaterials = outline->outlineRenderer->materials;

    // A sphere has more vertices than the default shape, so the larger count below proves that the
    // mesh was rebuilt from the new shape and not merely copied.
    jar->getComponent<MeshRenderer>()->shape = "sphere";
    outline->Recalculate();
    EXPECT_EQ(outline->outlineObject.get(), child);
    EXPECT_EQ(jar->children().size(), 1u);
    EXPECT_NE(outline->outlineFilter->sharedMesh, oldMesh);
    EXPECT_GT(outline->outlineFilter->sharedMesh->vertexCount(), oldMesh->vertexCount());
    EXPECT_EQ(outline->outlineFilter->sharedMesh->name, "Outline (Procedural)");
    EXPECT_EQ(outline->outlineRenderer->materials, oldMaterials);
}

// A and B are active at load, while C sits under an inactive parent and is therefore not active in
// the hierarchy. That covers both moments at which a child can be made.
TEST_F(OutlineChild, a_loaded_level_gets_one_hidden_child_for_every_outline_that_has_none) {
    build(pickUp("A", Vec3(0), 0, 1) + ", " + pickUp("B", Vec3(2, 0, 0), 0, 1) +
          R"(, {"name": "Later", "active": false, "children": [)" +
          pickUp("C", Vec3(4, 0, 0), 0, 1) + "]}");
    for (const char* path : {"/A", "/B"}) {
        Object* o = world.findByPath(path);
        auto* outline = o->getComponent<Outline>();
        ASSERT_TRUE(outline->Created()) << path;
        // The child exists but stays hidden, so a fresh level shows no highlight until something
        // asks for it.
        EXPECT_FALSE(outline->Visible()) << path;
        EXPECT_FALSE(o->getComponent<Interactive>()->Outlined()) << path;
        EXPECT_EQ(o->children().size(), 1u) << path;
    }
    // An object hidden at load gets its child when it first appears, before it can be seen.
    Object* c = world.findByPath("/Later/C");
    EXPECT_EQ(c->children().size(), 0u);
    // No frame runs between this call and the checks, so activation itself must create the child
    // and leave it hidden.
    world.findByPath("/Later")->setActive(true);
    EXPECT_TRUE(c->getComponent<Outline>()->Created());
    EXPECT_FALSE(c->getComponent<Outline>()->Visible());

    // Further frames must not add a second child.
    world.runFrames(3);
    EXPECT_EQ(world.findByPath("/A")->children().size(), 1u);
}

TEST_F(OutlineChild, a_level_that_carries_its_child_keeps_it_as_stored) {
    // All three references name the same stored child, whose filter and renderer have to be
    // reused. A second child would show up in the count below.
    build(R"({"name": "Jar", "tag": "Interactive",
              "components": [{"class": "MeshRenderer"}, {"class": "Interactive"},
                             {"class": "Outline", "outlineObject": "/Jar/Outline",
                              "outlineFilter": "/Jar/Outline", "outlineRenderer": "/Jar/Outline"}],
              "children": [{"name": "Outline", "components": [{"class": "MeshFilter"}, {"class": "MeshRenderer"}]}]})");
    Object* jar = world.findByPath("/Jar");
    EXPECT_EQ(jar->children().size(), 1u);
    auto* outline = jar->getComponent<Outline>();
    EXPECT_TRUE(outline->Visible());                  // stored active, so shown from the start
    ASSERT_TRUE(outline->outlineFilter->sharedMesh);  // mesh data is not scene text: rebuilt
    EXPECT_EQ(outline->outlineFilter->sharedMesh->name, "Outline (Procedural)");
    auto* it = jar->getComponent<Interactive>();
    // Switching the highlight off must act on the stored child, which shows that the loaded
    // references are the ones in use.
    it->Outlined(false);
    EXPECT_FALSE(jar->findChild("Outline")->activeSelf());
    EXPECT_FALSE(it->Outlined());
}

// A copy that kept the original's references would highlight the wrong object. The parent check
// rules that out, and the single child shows that the copy did not gain an extra one.
TEST_F(OutlineChild, a_copy_of_an_outlined_object_gets_its_own_child_and_mesh) {
    build(pickUp("A", Vec3(0), 0, 1));
    Object* a = world.findByPath("/A");
    Object* copy = world.instantiate(*a, Vec3(3, 0, 0), Quat(1, 0, 0, 0));
    auto* outline = copy->getComponent<Outline>();
    ASSERT_TRUE(outline->Created());
    EXPECT_EQ(outline->outlineObject->parent(), copy);
    EXPECT_EQ(copy->children().size(), 1u);
    ASSERT_TRUE(outline->outlineFilter->sharedMesh);
    // The pick-up is a box, so its outline has the same 24 vertices.
    EXPECT_EQ(outline->outlineFilter->sharedMesh->vertexCount(), 24u);
    // Only the copy is switched on; the original must stay dark, which proves that they share no
    // child.
    copy->getComponent<Interactive>()->Outlined(true);
    EXPECT_FALSE(a->getComponent<Interactive>()->Outlined());
}

// The object has Interactive but no Outline, so the write has nothing to act on and must not
// create a child as a side effect.
TEST_F(OutlineChild, without_an_outline_the_highlight_reads_false_and_writing_does_nothing) {
    build(R"({"name": "Bare", "components": [{"class": "Interactive"}]})");
    auto* it = world.findByPath("/Bare")->getComponent<Interactive>();
    it->Outlined(true);
    EXPECT_FALSE(it->Outlined());
    EXPECT_TRUE(world.findByPath("/Bare")->children().empty());
}

TEST_F(OutlineChild, the_animator_is_looked_up_once_and_again_after_it_is_destroyed) {
    build(R"({"name": "Door", "components": [{"class": "Interactive"}, {"class": "Animator"}]})");
    Object* door = world.findByPath("/Door");
    auto* it = door->getComponent<Interactive>();
    // The field stays empty until the first call to Animator(), which finds the component and
    // stores it there.
    EXPECT_FALSE(it->animator);
    Animator* first = it->Animator();
    EXPECT_EQ(first, door->getComponent<Animator>());
    EXPECT_EQ(it->animator.get(), first);
    // Clearing the queue completes the destruction, so the stored reference no longer leads to a
    // live component. The next call must return null and not the old pointer.
    world.destroy(first);
    world.clearPendingDestroys();
    EXPECT_EQ(it->Animator(), nullptr);
    auto* second = door->addComponent<Animator>();
    // A lookup that found nothing must not be remembered as final, or the component added
    // afterwards would never be found.
    EXPECT_EQ(it->Animator(), second);
}

}  // namespace
}  // namespace hs::test
