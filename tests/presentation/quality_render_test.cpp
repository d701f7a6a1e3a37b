// The 3D view follows the engine's quality level: anti-aliasing smooths model edges from the
// levels that have it, and a change that holds back expensive ones leaves the picture alone.
#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"

namespace hs {
namespace {

using testing::DisplayTest;

class QualityView : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        Object* eye = world_.createObject("Eye");
        eye->addComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
        eye->transform().setPosition(Vec3(0, 0, -5));
        Object* box = world_.createObject("Box");
        auto* r = box->addComponent<MeshRenderer>();
        r->color = Color{1, 1, 1, 1};
        box->transform().setEulerAngles(Vec3(0, 0, 27));  // slanted edges show the stair steps
        world_.createObject("Sun")->addComponent<Light>();
    }
    void TearDown() override { QualitySettings::setQualityLevel(3, true); }

    Picture drawnAt(int level, bool applyExpensive = true) {
        QualitySettings::setQualityLevel(level, applyExpensive);
        step();
        return front_->capture();
    }
    static int differingPixels(const Picture& a, const Picture& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
            if (std::abs(a.rgba[i] - b.rgba[i]) > 8 || std::abs(a.rgba[i + 1] - b.rgba[i + 1]) > 8)
                ++n;
        return n;
    }
};

TEST_F(QualityView, anti_aliased_levels_change_the_picture_only_along_model_edges) {
    const Picture plain = drawnAt(0);
    EXPECT_EQ(front_->sceneSamples(), 0);
    const Picture smooth = drawnAt(5);
    if (front_->sceneSamples() == 0) GTEST_SKIP() << "this driver gives no multisampling";
    EXPECT_GT(front_->sceneSamples(), 1);
    ASSERT_EQ(plain.rgba.size(), smooth.rgba.size());
    const int changed = differingPixels(plain, smooth);
    // The box's outline is a few hundred pixels long; its inside and the sky stay as they were.
    EXPECT_GT(changed, 100);
    EXPECT_LT(changed, static_cast<int>(plain.rgba.size() / 4) / 50);
}

TEST_F(QualityView, a_level_set_without_expensive_changes_keeps_the_anti_aliasing) {
    drawnAt(5);
    const int samples = front_->sceneSamples();
    drawnAt(0, false);
    EXPECT_EQ(front_->sceneSamples(), samples);
    drawnAt(0, true);
    EXPECT_EQ(front_->sceneSamples(), 0);
}

}  // namespace
}  // namespace hs
