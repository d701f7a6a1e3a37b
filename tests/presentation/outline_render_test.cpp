// Models given as mesh data or through a mesh filter, and outline materials: the rim of the
// grown model shows around the object, the object itself keeps its colour.
#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace hs {
namespace {

using testing::DisplayTest;

// A camera at the origin looks along +Z into a black surrounding, lit by ambient light alone, so a
// pixel can be compared with the colour given to a renderer. screen() projects a world point
// through that camera and px() reads the picture there.
class Models : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        Object* eye = world_.createObject("Eye");
        cam_ = eye->addComponent<Camera>();
        cam_->backgroundColor = Color{0, 0, 0, 1};
        auto* air = eye->addComponent<RenderSettings>();
        air->fog = true;
        air->fogColor = Color{0, 0, 0, 1};
        // The fog supplies the black background, but it starts at 1000, far beyond the objects at
        // z 5 and 12, so it does not darken them.
        air->fogStartDistance = 1000.0f;
        air->fogEndDistance = 2000.0f;
        air->ambientLight = Color{1, 1, 1, 1};
        eye->addComponent<Light>()->intensity = 0.0f;  // ambient light only: flat colours
    }
    Vec3 screen(Vec3 p) const { return cam_->worldToScreenPoint(p); }
    const uint8_t* px(const Picture& p, Vec3 s) const {
        return p.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Camera* cam_ = nullptr;
};

TEST_F(Models, an_outline_child_draws_a_rim_around_its_model_and_no_surface) {
    Object* box = world_.createObject("Box");
    box->transform().setPosition(Vec3(0, 0, 5));
    auto* r = box->addComponent<MeshRenderer>();
    r->color = Color{0.2f, 0.4f, 1.0f, 1.0f};
    Object* rim = world_.createObject("Outline", box);
    // The outline child takes its mesh from the box's own renderer, so the rim has the box's
    // shape; as a child with no position of its own, it also sits exactly on the box.
    rim->addComponent<MeshFilter>()->sharedMesh = meshOfRenderer(*r);
    auto* rr = rim->addComponent<MeshRenderer>();
    const Material* mask = assets::find<Material>("Materials/OutlineMask");
    const Material* fill = assets::find<Material>("Materials/OutlineFill");
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(fill, nullptr);
    // Both materials belong to the one child renderer. Together they must leave the box's own
    // pixels alone and colour only a band outside them.
    rr->materials = {AssetRef<Material>{mask}, AssetRef<Material>{fill}};
    step();
    const Picture p = front_->capture();
    const uint8_t* centre = px(p, screen(Vec3(0, 0, 5)));
    EXPECT_GT(centre[2], 150) << "the box keeps its own blue, no white copy over it";
    EXPECT_LT(centre[0], 80);
    EXPECT_LT(centre[1], 120);
    // Just beyond the box's right edge (nearest face at z = 4.5): the fill colour.
    const Vec3 edge = screen(Vec3(0.5f + fill->width * 0.5f, 0, 4.5f));
    // The sampled point lies half the outline's width past the box's half size of 0.5, so it
    // follows the material: a width of 0.1 would put it at x = 0.55.
    const uint8_t* ring = px(p, edge);
    EXPECT_GT(ring[0], 200) << "yellow rim";
    EXPECT_GT(ring[1], 180);
    EXPECT_LT(ring[2], 120);
    // Far outside: nothing.
    EXPECT_LT(px(p, screen(Vec3(1.0f, 0, 4.5f)))[0], 10);

    rim->setActive(false);  // the highlight off: the rim is gone
    step();
    // Neither camera nor box has moved, so the same pixel that was yellow must now show the black
    // background.
    EXPECT_LT(px(front_->capture(), edge)[0], 10);
}

TEST_F(Models, objects_sharing_one_filter_mesh_are_drawn_in_one_call) {
    auto shared = std::make_shared<Mesh>("tri");
    shared->setVertices({Vec3(-0.4f, -0.4f, 0), Vec3(0, 0.4f, 0), Vec3(0.4f, -0.4f, 0)});
    ASSERT_TRUE(shared->setTriangles({0, 1, 2}));
    // A grid of ten by ten, one unit apart, with triangles 0.8 wide so that neighbours do not
    // touch. Number 55 stands at (0.5, 0.5, 12), the point whose pixel is read at the end.
    for (int i = 0; i < 100; ++i) {
        Object* o = world_.createObject("Tri");
        o->transform().setPosition(
            Vec3(static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 12));
        // Every filter holds the same Mesh object, which is what lets a hundred objects go into
        // one instanced draw.
        o->addComponent<MeshFilter>()->sharedMesh = shared;
        o->addComponent<MeshRenderer>()->color = Color{1, 0, 0, 1};
    }
    step();
    EXPECT_EQ(front_->sceneStats().objectsDrawn, 100);
    EXPECT_EQ(front_->sceneStats().drawCalls, 2) << "the sky and one instanced draw";
    // Wound clockwise seen from the camera: the front face, drawn red.
    EXPECT_GT(px(front_->capture(), screen(Vec3(0.5f, 0.5f, 12)))[0], 200);
}

TEST_F(Models, mesh_data_on_the_renderer_is_drawn_and_follows_changes) {
    Object* o = world_.createObject("Quad");
    o->transform().setPosition(Vec3(0, 0, 5));
    auto* r = o->addComponent<MeshRenderer>();
    r->color = Color{0, 1, 0, 1};
    // Four corners and two triangles, 0-1-2 and 0-2-3, both clockwise seen from the camera, so the
    // quad shows its front.
    r->setMesh({Vec3(-1, -1, 0), Vec3(-1, 1, 0), Vec3(1, 1, 0), Vec3(1, -1, 0)},
               {0, 1, 2, 0, 2, 3});
    step();
    EXPECT_GT(px(front_->capture(), screen(Vec3(0.5f, 0.5f, 5)))[1], 200);
    // Only the left half now.
    r->setMesh({Vec3(-1, -1, 0), Vec3(-1, 1, 0), Vec3(0, 1, 0), Vec3(0, -1, 0)},
               {0, 1, 2, 0, 2, 3});
    step();
    EXPECT_LT(px(front_->capture(), screen(Vec3(0.5f, 0.5f, 5)))[1], 10);
    // The left sample shows that the quad is still drawn, so the dark right half comes from the
    // new shape and not from a lost mesh.
    EXPECT_GT(px(front_->capture(), screen(Vec3(-0.5f, 0.5f, 5)))[1], 200);
}

}  // namespace
}  // namespace hs
