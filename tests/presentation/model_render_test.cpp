// Model assets in the 3D view: each part in its own colour (times the renderer's), and copies
// of one model drawn together, all its parts in one draw call.
#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/assets.h"

namespace hs {
namespace {

using testing::DisplayTest;

// Each test starts with a camera at height 1 and 2.5 units back along Z, one light, and the
// signpost model looked up from the assets. The tests place copies with signpost(), step a frame,
// then read either pixels through at() or the draw counts in sceneStats().
class ModelView : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        Object* eye = world_.createObject("Eye");
        eye->addComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
        eye->transform().setPosition(Vec3(0, 1, -2.5f));
        world_.createObject("Sun")->addComponent<Light>()->transform().setEulerAngles(Vec3(30, 10, 0));
        model_ = assets::find<Model>("signpost");
        ASSERT_NE(model_, nullptr);
    }
    MeshRenderer* signpost(Vec3 at, Color tint = Color{}) {
        Object* o = world_.createObject("Signpost");
        o->transform().setPosition(at);
        auto* r = o->addComponent<MeshRenderer>();
        r->shape = "model";
        r->model.ptr = model_;
        r->color = tint;
        return r;
    }
    // Projects a world point with the active camera and cuts it to a whole pixel, so it needs a
    // camera in the world and a point that falls inside the picture.
    const Uint8* at(const Picture& p, Vec3 world) {
        const Vec3 s = Camera::active(world_)->worldToScreenPoint(world);
        return p.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    const Model* model_ = nullptr;
};

TEST_F(ModelView, each_part_shows_its_own_colour_times_the_renderers) {
    signpost(Vec3(0));
    step();
    Picture p = front_->capture();
    // Both points have a slightly negative z, on the side facing the camera, so they read the
    // front of the board and of the post.
    const Uint8* board = at(p, Vec3(0.3f, 1.0f, -0.07f));
    const Uint8* post = at(p, Vec3(0.0f, 0.4f, -0.05f));
    EXPECT_GT(board[0], post[0] + 40) << "the pale board stands out of the dark post";
    EXPECT_GT(board[0], board[2]) << "warm, not grey";
    EXPECT_GT(post[0], 20);
    // A blue tint takes the red out of both parts.
    world_.findByPath("/Signpost")->getComponent<MeshRenderer>()->color = Color{0, 0, 1, 1};
    step();
    p = front_->capture();
    // The tint multiplies red by 0, so whatever the light adds, the once bright board has next to
    // no red left.
    EXPECT_LT(at(p, Vec3(0.3f, 1.0f, -0.07f))[0], 10);
}

TEST_F(ModelView, copies_of_a_model_take_one_draw_call_for_all_their_parts) {
    // Five rows of six: i % 6 runs x from -2.5 to 2.5 and i / 6 runs z from 2 to 6, so copy 29
    // stands at (2.5, 0, 6).
    for (int i = 0; i < 30; ++i) signpost(Vec3(static_cast<float>(i % 6) - 2.5f, 0, 2.0f + static_cast<float>(i / 6)));
    step();
    EXPECT_EQ(front_->sceneStats().objectsDrawn, 30);
    const RenderStats& st = front_->sceneStats();
    // drawCalls counts the shadow pass too, so that share is taken off first; the total here is 3.
    EXPECT_EQ(st.drawCalls - st.shadowDrawCalls, 1 + 1) << "the sky and the model";
    EXPECT_EQ(st.shadowDrawCalls, 1) << "the model again, into the shadow map";
}

TEST_F(ModelView, a_model_renderer_without_a_model_draws_nothing) {
    signpost(Vec3(0))->model.ptr = nullptr;
    step();
    EXPECT_EQ(front_->sceneStats().objectsDrawn, 0);
}

}  // namespace
}  // namespace hs
