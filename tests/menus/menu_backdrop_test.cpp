// The main menu's 3D backdrop: a view of the homestead drawn with the story's own models, with
// its buildings standing clear of the Play and Survival buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

class MenuBackdrop : public GameWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene("0"));
        runFrames(2);
    }
};

TEST_F(MenuBackdrop, is_drawn_with_models_and_only_the_ground_is_a_bare_primitive) {
    std::vector<MeshRenderer*> renderers;
    world.findObjectsOfType(renderers);
    int models = 0;
    for (const MeshRenderer* r : renderers) {
        const std::string path = r->object().path();
        if (path.rfind("/ShopSettings/", 0) == 0) continue;  // the shop's figure on its stand
        if (r->shape == "model") {
            ++models;
            continue;
        }
        EXPECT_EQ(path, "/Ground") << path << " is a bare " << r->shape;
    }
    EXPECT_GE(models, 10) << "buildings, a fence and trees";
}

TEST_F(MenuBackdrop, its_buildings_stand_clear_of_the_main_buttons) {
    const Camera* camera = Camera::active(world);
    ASSERT_NE(camera, nullptr);
    for (const char* building : {"/Yard/House", "/Yard/Barn"}) {
        const Object* o = obj(building);
        ASSERT_NE(o, nullptr) << building;
        // Its foot and the height of its roof.
        for (float up : {0.0f, 3.0f, 6.0f}) {
            const Vec3 p = camera->worldToScreenPoint(o->transform().position() + Vec3(0.0f, up, 0.0f));
            ASSERT_GT(p.z, 0.0f) << building << " is behind the view";
            for (const char* button : {"/Canvas/Start", "/Canvas/Survival"}) {
                const Rect r = at<UIRect>(button)->screenRect();
                EXPECT_FALSE(r.contains(Vec2(p.x, p.y))) << building << " sits behind " << button;
            }
        }
    }
}

}  // namespace
}  // namespace hs::test
