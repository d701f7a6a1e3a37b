// Terrain trees are drawn only within the terrain's tree distance of the camera, scaled by the
// quality level; 0 draws none, and the rest of the scene is drawn as before.
#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/world3d/terrain.h"

namespace hs {
namespace {

using testing::DisplayTest;

class TreeDistance : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        Object* eye = world_.createObject("Eye");
        eye->addComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
        eye->transform().setPosition(Vec3(0, 1, 0));
        world_.createObject("Sun")->addComponent<Light>();
        terrain_ = world_.createObject("Ground")->addComponent<Terrain>();
        terrain_->treeDistance = 20.0f;
        near_ = tree("Near", Vec3(-2, 1, 10), Color{1, 0, 0, 1});
        far_ = tree("Far", Vec3(6, 1, 30), Color{0, 1, 0, 1});
        Object* post = world_.createObject("Post");  // not a tree, as far as the far one
        post->transform().setPosition(Vec3(-14, 1, 30));
        auto* r = post->addComponent<MeshRenderer>();
        r->size = Vec3(2.0f);
        r->color = Color{0, 0, 1, 1};
    }
    void TearDown() override { QualitySettings::setQualityLevel(3, true); }

    // A tree as the template makes them: the mark on the root, the model on a child.
    Object* tree(const char* name, Vec3 at, Color colour) {
        Object* root = world_.createObject(name);
        root->addComponent<TerrainTree>();
        root->transform().setPosition(at);
        Object* crown = world_.createObject("Crown", root);
        crown->transform().setLocalPosition(Vec3(0));
        auto* r = crown->addComponent<MeshRenderer>();
        r->size = Vec3(2.0f);
        r->color = colour;
        return root;
    }
    // Which of the three colours shows where the camera sees the object.
    char seen(const Picture& p, const Object* o) {
        const Vec3 s = Camera::active(world_)->worldToScreenPoint(o->transform().position());
        const uint8_t* px = p.at(static_cast<int>(s.x), static_cast<int>(s.y));
        if (px[0] > px[1] + 60 && px[0] > px[2] + 60) return 'r';
        if (px[1] > px[0] + 60 && px[1] > px[2] + 60) return 'g';
        if (px[2] > px[0] + 60 && px[2] > px[1] + 60) return 'b';
        return '-';
    }
    Picture drawn() {
        step();
        return front_->capture();
    }
    Terrain* terrain_ = nullptr;
    Object* near_ = nullptr;
    Object* far_ = nullptr;
};

TEST_F(TreeDistance, a_tree_inside_the_distance_is_drawn_and_one_beyond_it_is_not) {
    const Picture p = drawn();
    EXPECT_EQ(seen(p, near_), 'r');
    EXPECT_EQ(seen(p, far_), '-');
    EXPECT_EQ(seen(p, world_.findByPath("/Post")), 'b') << "other objects keep their distance";
    terrain_->treeDistance = 40.0f;
    EXPECT_EQ(seen(drawn(), far_), 'g');
}

TEST_F(TreeDistance, a_tree_distance_of_zero_draws_no_tree) {
    terrain_->treeDistance = 0.0f;
    const Picture p = drawn();
    EXPECT_EQ(seen(p, near_), '-');
    EXPECT_EQ(seen(p, far_), '-');
    EXPECT_EQ(front_->sceneStats().objectsDrawn, 1);  // the post
}

TEST_F(TreeDistance, cheaper_quality_levels_draw_trees_less_far) {
    // Very Low draws trees to 0.4 of the distance: 8 of 20, short of the tree at 10.
    QualitySettings::setQualityLevel(0);
    EXPECT_EQ(seen(drawn(), near_), '-');
    QualitySettings::setQualityLevel(5);
    EXPECT_EQ(seen(drawn(), near_), 'r');
}

TEST_F(TreeDistance, without_a_terrain_trees_are_drawn_like_anything_else) {
    terrain_->object().setActive(false);
    EXPECT_EQ(seen(drawn(), far_), 'g');
}

TEST(StoryTrees, the_story_scenes_trees_are_terrain_trees) {
    registerAllClasses();
    World world;
    ContentScenes scenes(assets::contentDir());
    world.setSceneSource(&scenes);
    ASSERT_TRUE(world.loadNow("story")) << world.lastLoadStatus().message();
    const Object* trees = world.findByPath("/Yard/Trees");
    ASSERT_NE(trees, nullptr);
    ASSERT_FALSE(trees->children().empty());
    for (const Object* t : trees->children()) EXPECT_NE(t->getComponent<TerrainTree>(), nullptr);
    EXPECT_NE(Terrain::active(world), nullptr);
}

}  // namespace
}  // namespace hs
