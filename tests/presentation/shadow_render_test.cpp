// Light in the 3D view: the sun's shadows (on the ground under what stands in the sunlight,
// from casters in view and out of it, none at the lowest quality level or from a sun that casts
// none), the sun's disc in the sky, and far things fading into the sky at the horizon.
#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "presentation/scene_lighting.h"

namespace hs {
namespace {

using testing::DisplayTest;

int brightness(const uint8_t* px) {
    return px[0] + px[1] + px[2];
}

struct ShadowCase {
    const char* name;
    int quality;
    bool sunCasts;
    bool casterInView;
    bool shadowed;
};

class Shadows : public DisplayTest, public ::testing::WithParamInterface<ShadowCase> {
  protected:
    void TearDown() override { QualitySettings::setQualityLevel(3, true); }
};

// Looking down at the ground from 6 m, the sun 45° high shining towards +x, and a slab whose
// shadow falls around x = 1: floating 2 m up beside the middle of the view, or just above the
// camera's eye, out of view.
TEST_P(Shadows, fall_on_the_ground_under_a_caster_in_the_sunlight) {
    const ShadowCase& c = GetParam();
    QualitySettings::setQualityLevel(c.quality, true);
    Object* eye = world_.createObject("Eye");
    eye->addComponent<Camera>();
    eye->transform().setPosition(Vec3(0, 6, 0));
    eye->transform().setEulerAngles(Vec3(90, 0, 0));
    auto* sun = world_.createObject("Sun")->addComponent<Light>();
    sun->transform().setEulerAngles(Vec3(45, 90, 0));
    sun->shadows = c.sunCasts;
    sun->shadowStrength = 1.0f;
    auto* ground = world_.createObject("Ground")->addComponent<MeshRenderer>();
    ground->shape = "plane";
    ground->size = Vec3(40, 1, 40);
    ground->color = Color{0.8f, 0.8f, 0.8f, 1};
    Object* slab = world_.createObject("Slab");
    slab->transform().setPosition(c.casterInView ? Vec3(-1.0f, 2.0f, 0) : Vec3(-5.5f, 6.5f, 0));
    slab->addComponent<MeshRenderer>()->size = Vec3(2, 0.2f, 2);
    step();
    const Picture p = front_->capture();
    const Camera* cam = Camera::active(world_);
    // Beside the slab's shadow, and in it.
    const Vec3 lit = cam->worldToScreenPoint(Vec3(3.5f, 0, 0));
    const Vec3 under = cam->worldToScreenPoint(Vec3(1.2f, 0, 0.3f));
    const int litLevel = brightness(p.at(static_cast<int>(lit.x), static_cast<int>(lit.y)));
    const int underLevel = brightness(p.at(static_cast<int>(under.x), static_cast<int>(under.y)));
    // The slab itself does not hide the place looked at.
    ASSERT_LT(cam->worldToScreenPoint(Vec3(0.0f, 2.1f, 0)).x, under.x);
    EXPECT_GT(litLevel, 200);
    if (c.shadowed)
        EXPECT_LT(underLevel, litLevel / 2) << "the ground under the slab is in its shadow";
    else
        EXPECT_NEAR(underLevel, litLevel, 6) << "no shadow";
    EXPECT_EQ(front_->sceneStats().shadowMapSize > 0, c.shadowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shadows,
    ::testing::Values(ShadowCase{"caster_in_view", 3, true, true, true},
                      ShadowCase{"caster_out_of_view", 3, true, false, true},
                      ShadowCase{"lowest_quality_draws_none", 0, true, true, false},
                      ShadowCase{"low_quality_has_them", 1, true, true, true},
                      ShadowCase{"a_sun_that_casts_none", 3, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Sky : public DisplayTest {
  protected:
    Camera* lookAlong(Vec3 angles) {
        Object* eye = world_.createObject("Eye");
        auto* cam = eye->addComponent<Camera>();
        cam->backgroundColor = Color{0.2f, 0.4f, 0.8f, 1};
        cam->farClipPlane = 500.0f;
        eye->transform().setPosition(Vec3(0, 1.6f, 0));
        eye->transform().setEulerAngles(angles);
        return cam;
    }
};

TEST_F(Sky, shows_the_sun_as_a_bright_disc_where_it_stands) {
    Camera* cam = lookAlong(Vec3(-20, 0, 0));  // up towards the sun, 20° above the horizon
    auto* sun = world_.createObject("Sun")->addComponent<Light>();
    sun->transform().setEulerAngles(Vec3(20, 180, 0));  // shining from ahead, down and back
    step();
    Picture p = front_->capture();
    const Vec3 disc = cam->worldToScreenPoint(cam->transform().position() - sun->transform().forward() * 100.0f);
    const int at = brightness(p.at(static_cast<int>(disc.x), static_cast<int>(disc.y)));
    const int beside = brightness(p.at(static_cast<int>(disc.x) + 120, static_cast<int>(disc.y)));
    EXPECT_GT(at, 720) << "nearly white";
    EXPECT_LT(beside, at - 150);
    // Without a disc the sky there is only the glow around it.
    world_.createObject("Air")->addComponent<RenderSettings>()->sunSize = 0.0f;
    step();
    p = front_->capture();
    EXPECT_LT(brightness(p.at(static_cast<int>(disc.x), static_cast<int>(disc.y))), at - 100);
}

TEST_F(Sky, far_things_fade_into_the_sky_at_the_horizon) {
    Camera* cam = lookAlong(Vec3(0, 0, 0));
    world_.createObject("Sun")->addComponent<Light>()->transform().setEulerAngles(Vec3(50, 90, 0));
    auto* air = world_.createObject("Air")->addComponent<RenderSettings>();
    air->fog = true;
    air->fogColor = Color{0.8f, 0.7f, 0.6f, 1};
    air->fogStartDistance = 10.0f;
    air->fogEndDistance = 100.0f;
    Object* wall = world_.createObject("Wall");
    wall->transform().setPosition(Vec3(-20, 5, 300));  // past the fog's end, across the horizon
    auto* r = wall->addComponent<MeshRenderer>();
    r->size = Vec3(40, 10, 1);
    r->color = Color{0.1f, 0.6f, 0.1f, 1};
    step();
    const Picture p = front_->capture();
    const Vec3 onWall = cam->worldToScreenPoint(Vec3(0, 1.6f, 299));
    const Vec3 skyBeside = cam->worldToScreenPoint(Vec3(30, 1.6f, 299));
    const uint8_t* a = p.at(static_cast<int>(onWall.x), static_cast<int>(onWall.y));
    const uint8_t* b = p.at(static_cast<int>(skyBeside.x), static_cast<int>(skyBeside.y));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 6) << "channel " << k;
    EXPECT_GT(a[0], a[2] + 30) << "in the fog's colour";
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

TEST(Lamps, light_what_is_near_them_and_nothing_beyond_their_range) {
    Frontend* front = testing::sharedFrontend();
    if (!front) GTEST_SKIP() << "no window";
    World world;
    world.makeCurrent();
    front->syncScreenSize(world);
    Object* eye = world.createObject("Eye");
    auto* cam = eye->addComponent<Camera>();
    cam->backgroundColor = Color{0, 0, 0, 1};
    auto* air = eye->addComponent<RenderSettings>();
    air->ambientLight = Color{0, 0, 0, 1};
    Object* wall = world.createObject("Wall");
    wall->transform().setPosition(Vec3(0, 0, 5));
    wall->addComponent<MeshRenderer>()->size = Vec3(8, 3, 0.2f);
    Object* lamp = world.createObject("Lamp");
    lamp->transform().setPosition(Vec3(-2, 0, 4));
    auto* light = lamp->addComponent<Light>();
    light->type = Light::Point;
    light->range = 2.0f;
    world.frame(1.0f / 60.0f);
    front->render(world, 1.0f / 60.0f);
    const Picture p = front->capture();
    const Vec3 near = cam->worldToScreenPoint(Vec3(-2, 0, 4.9f));
    const Vec3 far = cam->worldToScreenPoint(Vec3(2, 0, 4.9f));
    EXPECT_GT(brightness(p.at(static_cast<int>(near.x), static_cast<int>(near.y))), 200);
    EXPECT_LT(brightness(p.at(static_cast<int>(far.x), static_cast<int>(far.y))), 10);
}

TEST(SceneLightingOf, ambient_light_keeps_its_brightness_in_the_skys_hue_and_less_from_below) {
    World world;
    auto* air = world.createObject("Air")->addComponent<RenderSettings>();
    air->ambientLight = Color{0.5f, 0.5f, 0.5f, 1};
    SceneLighting l;
    gatherLighting(world, *air, Color{0.2f, 0.4f, 0.9f, 1}, l);
    EXPECT_GT(l.ambientSky.z, l.ambientSky.x + 0.1f) << "a blue sky gives blue light";
    EXPECT_NEAR((l.ambientSky.x + l.ambientSky.y + l.ambientSky.z) / 3.0f, 0.5f, 0.02f);
    EXPECT_LT(l.ambientGround.y, l.ambientSky.y);
    // No lights at all: a default sun that casts shadows; lamps only: no sun and no disc.
    EXPECT_TRUE(l.sunCastsShadows);
    EXPECT_GT(l.sunColor.x, 0.5f);
    EXPECT_LT(l.sunDiscCos, 1.0f);
    auto* lamp = world.createObject("Lamp")->addComponent<Light>();
    lamp->type = Light::Point;
    gatherLighting(world, *air, Color{0.2f, 0.4f, 0.9f, 1}, l);
    EXPECT_EQ(l.sunColor, glm::vec3(0.0f));
    EXPECT_FALSE(l.sunCastsShadows);
    EXPECT_EQ(l.sunDiscCos, 1.0f);
    EXPECT_EQ(l.lampCount, 1);
}

}  // namespace
}  // namespace hs
