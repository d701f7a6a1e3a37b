// The example scene drawn offscreen: a real picture with the HUD's title where its label is and
// the scene's objects where the camera projects them; big scenes in few draw calls.
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/graphics.h"

#include "tests/support/scratch_dir.h"

namespace hs {
namespace {

using testing::DisplayTest;

struct Rgb {
    int r, g, b;
};
Rgb pixel(const Picture& p, int x, int y) {
    const uint8_t* px = p.at(x, y);
    return {px[0], px[1], px[2]};
}

// Pixels brighter than `level` in every channel inside a screen rectangle.
int brightPixels(const Picture& p, const Rect& r, int level) {
    // Edges are cut to whole pixels and the far ones left out: a rectangle from 10.7 to 20.2
    // covers columns 10 to 19, and an empty one counts 0.
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
            const Rgb c = pixel(p, x, y);
            if (c.r > level && c.g > level && c.b > level) ++n;
        }
    return n;
}

// Loads the example scene from the content directory and runs three frames before each test. The
// tests then compare the captured picture with what the world says: label rectangles, and object
// positions projected by the active camera.
class ExampleScene : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        // The world is handed only a raw pointer to the scene source, so the fixture owns it for
        // the whole test, and it must be set before loadNow looks for the scene.
        scenes_ = std::make_unique<ContentScenes>(assets::contentDir());
        world_.setSceneSource(scenes_.get());
        ASSERT_TRUE(world_.loadNow("example")) << world_.lastLoadStatus().message();
        step(3);
    }
    Picture picture() { return front_->capture(); }
    // Gives the pixel position of an object's origin. The path must name an object of the loaded
    // scene, since the lookup's result is used directly.
    Vec3 screenOf(const char* path) {
        const Camera* cam = Camera::active(world_);
        EXPECT_NE(cam, nullptr);
        return cam->worldToScreenPoint(world_.findByPath(path)->transform().position());
    }
    std::unique_ptr<ContentScenes> scenes_;
};

TEST_F(ExampleScene, the_picture_is_a_scene_and_not_one_flat_colour) {
    const Picture p = picture();
    ASSERT_EQ(p.width, world_.settings().screenWidth);
    ASSERT_EQ(p.height, world_.settings().screenHeight);
    std::set<uint32_t> colours;
    // Four bytes a pixel, every seventh pixel: 51429 samples from a picture of 800 x 450. Alpha is
    // left out of the packed value, so it cannot add to the number of colours.
    for (size_t i = 0; i < p.rgba.size(); i += 4 * 7)
        colours.insert(p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(ExampleScene, the_title_label_is_drawn_inside_its_rectangle) {
    Object* title = world_.findByPath("/Canvas/Title");
    ASSERT_NE(title, nullptr);
    const Rect r = title->getComponent<UIRect>()->screenRect();
    ASSERT_GT(r.size().x, 100.0f);
    const int withText = brightPixels(picture(), r, 200);
    // The same frame without the words: the bright pixels were the letters.
    title->getComponent<Text>()->text.clear();
    // The world is drawn again without a step in between, so the cleared text is the only
    // difference from the first count.
    front_->render(world_, 1.0f / 60.0f);
    const int without = brightPixels(picture(), r, 200);
    EXPECT_GT(withText, 300) << "white letters inside the title's rectangle";
    // The limit scales with the first count: had the letters lit 400 pixels, fewer than 20 could
    // stay bright.
    EXPECT_LT(without, withText / 20);
    // Nothing of the title lies above its rectangle's top edge.
    Rect above{Vec2(r.min.x, r.max.y + 2.0f), Vec2(r.max.x, static_cast<float>(picture().height))};
    EXPECT_EQ(brightPixels(picture(), above, 250), 0);
}

TEST_F(ExampleScene, objects_show_their_colours_where_the_camera_projects_them) {
    const Picture p = picture();
    const Vec3 cube = screenOf("/Cube");
    const Rgb c = pixel(p, static_cast<int>(cube.x), static_cast<int>(cube.y));
    EXPECT_GT(c.r, 90);
    // Comparing channels with each other and not with fixed values lets the shading change without
    // breaking the check.
    EXPECT_GT(c.r, 2 * c.g) << "the cube is red";
    EXPECT_GT(c.r, 2 * c.b);
    // The tree stands at +X: right of the middle, and green there.
    const Vec3 crown = screenOf("/Tree/Crown");
    EXPECT_GT(crown.x, p.width * 0.5f);
    const Rgb g = pixel(p, static_cast<int>(crown.x), static_cast<int>(crown.y));
    EXPECT_GT(g.g, g.r + 20);
    EXPECT_GT(g.g, g.b + 20);
    // The barn stands at -X: left of the middle, and red.
    const Vec3 barn = screenOf("/Barn/Door") + Vec3(-30.0f, 0.0f, 0.0f);
    // The point was moved 30 pixels left of the door's origin, so the colour is read beside it.
    EXPECT_LT(barn.x, p.width * 0.5f);
    const Rgb b = pixel(p, static_cast<int>(barn.x), static_cast<int>(barn.y));
    EXPECT_GT(b.r, b.g + 40);
}

TEST_F(ExampleScene, the_screenshot_file_holds_the_picture) {
    const Picture p = picture();
    const std::string file = hs::testing::scratchDir() + "/example_shot.png";
    ASSERT_TRUE(writePng(p, file));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the loaded bytes line up with the picture's RGBA whatever the
    // file stores; `n` receives the file's own channel count.
    unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, p.width);
    EXPECT_EQ(h, p.height);
    // PNG is lossless, so every byte has to come back the same, alpha included.
    EXPECT_EQ(0, std::memcmp(back, p.rgba.data(), p.rgba.size()));
    stbi_image_free(back);
    std::remove(file.c_str());
}

TEST_F(ExampleScene, a_small_scene_takes_a_handful_of_draw_calls) {
    // A lower bound on the objects, so that the small number of draw calls cannot come from an
    // empty view.
    EXPECT_GT(front_->sceneStats().objectsDrawn, 5);
    EXPECT_LE(front_->sceneStats().drawCalls, 12);
}

class BigScene : public DisplayTest {};

TEST_F(BigScene, two_thousand_objects_take_at_most_a_hundred_draw_calls) {
    const char* shapes[] = {"box", "sphere", "cylinder", "capsule", "plane", "ramp"};
    Object* eye = world_.createObject("Eye");
    eye->addComponent<Camera>();
    eye->transform().setPosition(Vec3(0, 30, -40));
    eye->transform().setEulerAngles(Vec3(35, 0, 0));
    // Fifty columns and forty rows: x runs from -25 to 24 and z from 0 to 39. Shapes repeat every
    // 6 and reds every 7, giving 42 combinations, so objects of one shape differ in colour. Every
    // fortieth object is half transparent, 50 in all.
    for (int i = 0; i < 2000; ++i) {
        Object* o = world_.createObject("Thing");
        o->transform().setPosition(
            Vec3(static_cast<float>(i % 50 - 25), 0.5f, static_cast<float>(i / 50)));
        auto* r = o->addComponent<MeshRenderer>();
        r->shape = shapes[i % 6];
        r->color = Color{static_cast<float>(i % 7) / 7.0f, 0.5f, 0.3f, i % 40 == 0 ? 0.5f : 1.0f};
    }
    step(2);
    const RenderStats& st = front_->sceneStats();
    // Each object must be counted exactly once, as drawn or as culled.
    EXPECT_EQ(st.objectsDrawn + st.objectsCulled, 2000);
    // More than half must really be drawn, or culling alone could keep the draw calls low.
    EXPECT_GT(st.objectsDrawn, 1000);
    EXPECT_LE(st.drawCalls, 100);
}

TEST_F(BigScene, objects_behind_the_camera_or_past_its_far_distance_are_not_drawn) {
    Object* eye = world_.createObject("Eye");
    auto* cam = eye->addComponent<Camera>();
    cam->farClipPlane = 50.0f;
    // The camera stays at the origin looking along +Z: -10 is behind it, 10 is in view, and 100 is
    // past the far plane at 50, hence one drawn and two culled.
    for (float z : {-10.0f, 10.0f, 100.0f})
        world_.createObject("Thing")->addComponent<MeshRenderer>()->transform().setPosition(
            Vec3(0, 0, z));
    step();
    EXPECT_EQ(front_->sceneStats().objectsDrawn, 1);
    EXPECT_EQ(front_->sceneStats().objectsCulled, 2);
}

}  // namespace
}  // namespace hs
