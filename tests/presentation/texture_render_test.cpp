// Textured drawing: a texture repeats by its metres per tile over the model's size in the
// world (a long wall shows more checks, not longer ones), on primitives by their faces and on
// models by their parts' uvs; without a texture a face is one even colour.
#include <stb_image_write.h>

#include <filesystem>

#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/assets.h"

#include "tests/support/scratch_dir.h"

namespace hs {
namespace {

using testing::DisplayTest;

// A checkerboard of 2 × 2 squares a tile, one tile a metre, registered as the texture "checks".
const Texture* checks() {
    static const Texture* t = [] {
        const std::string file = "checks_for_tests.png";
        const std::filesystem::path path = std::filesystem::path(hs::testing::scratchDir()) / file;
        uint8_t px[32 * 32 * 3];
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                for (int k = 0; k < 3; ++k) px[(y * 32 + x) * 3 + k] = ((x < 16) != (y < 16)) ? 255 : 20;
        stbi_write_png(path.c_str(), 32, 32, 3, px, 32 * 3);
        auto tex = std::make_unique<Texture>();
        tex->name = "checks";
        // Relative to the content folder, as table entries are.
        tex->file = std::filesystem::relative(path, assets::contentDir()).string();
        tex->metresPerTile = 1.0f;
        const Texture* raw = tex.get();
        assets::add("texture", std::move(tex));
        return raw;
    }();
    return t;
}

struct Wall {
    const char* name;
    Vec3 size, scale;  // the renderer's size and the object's scale
    bool model;        // a model quad with uvs in metres instead of a box
    int across, up;    // checks expected along the wall and up it
};

class TexturedWall : public DisplayTest, public ::testing::WithParamInterface<Wall> {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        Object* eye = world_.createObject("Eye");
        auto* cam = eye->addComponent<Camera>();
        cam->backgroundColor = Color{0, 0, 0, 1};
        eye->transform().setPosition(Vec3(0, 0, -7));
        // The wall's front face lies at z = 0 for every case below.
        // Straight on, so the front face alone is lit evenly.
        world_.createObject("Sun")->addComponent<Light>()->transform().setEulerAngles(Vec3(0, 0, 0));
    }
    // Light and dark stretches along screen lines through the middle of a wall of the given
    // half extent in metres, facing the camera at the origin.
    int stretches(Vec2 half, bool horizontal) {
        const Picture p = front_->capture();
        const Camera* cam = Camera::active(world_);
        const Vec3 lo = cam->worldToScreenPoint(Vec3(-half.x, -half.y, 0));
        const Vec3 hi = cam->worldToScreenPoint(Vec3(half.x, half.y, 0));
        const int from = static_cast<int>(horizontal ? lo.x : lo.y) + 2;
        const int to = static_cast<int>(horizontal ? hi.x : hi.y) - 2;
        int n = 0, last = -1;
        for (int i = from; i < to; ++i) {
            // Off the middle lines, which fall on the checks' corners.
            const uint8_t* px = horizontal ? p.at(i, static_cast<int>(lo.y + (hi.y - lo.y) * 0.3f))
                                           : p.at(static_cast<int>(lo.x + (hi.x - lo.x) * 0.3f), i);
            const int level = px[0] > 110 ? 1 : 0;
            if (level != last) ++n;
            last = level;
        }
        return n;
    }
};

TEST_P(TexturedWall, shows_as_many_checks_as_its_size_in_metres_holds) {
    const Wall& w = GetParam();
    Object* o = world_.createObject("Wall");
    o->transform().setLocalScale(w.scale);
    if (!w.model) o->transform().setPosition(Vec3(0, 0, w.size.z * w.scale.z * 0.5f));
    auto* r = o->addComponent<MeshRenderer>();
    r->size = w.size;
    Model quad;
    if (w.model) {
        // A 4 × 1 m quad facing the camera, its uvs its positions in metres.
        ModelPart part;
        part.texture = checks();
        part.positions = {{-2, -0.5f, 0}, {2, -0.5f, 0}, {2, 0.5f, 0}, {-2, 0.5f, 0}};
        part.uvs = {{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}};
        part.triangles = {0, 2, 1, 0, 3, 2};
        quad.parts.push_back(part);
        quad.radius = 2.1f;
        r->shape = "model";
        r->model.ptr = &quad;
    } else {
        r->texture.ptr = checks();
    }
    step();
    const Vec2 half = w.model ? Vec2(2.0f, 0.5f) : Vec2(w.size.x * w.scale.x, w.size.y * w.scale.y) * 0.5f;
    // Two squares a metre.
    EXPECT_EQ(stretches(half, true), 2 * w.across) << "along the wall";
    EXPECT_EQ(stretches(half, false), 2 * w.up) << "up the wall";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TexturedWall,
                         ::testing::Values(Wall{"box_of_one_metre", {1, 1, 0.2f}, {1, 1, 1}, false, 1, 1},
                                           Wall{"box_four_metres_long_by_size", {4, 1, 0.2f}, {1, 1, 1}, false, 4, 1},
                                           Wall{"box_four_metres_long_by_scale", {1, 1, 0.2f}, {4, 2, 1}, false, 4, 2},
                                           Wall{"model_quad_with_uvs_in_metres", {1, 1, 1}, {1, 1, 1}, true, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TexturedWall, without_a_texture_a_face_is_one_even_colour) {
    world_.createObject("Wall")->addComponent<MeshRenderer>()->size = Vec3(4, 1, 0.2f);
    step();
    EXPECT_EQ(stretches(Vec2(2.0f, 0.5f), true), 1);
}

}  // namespace
}  // namespace hs
