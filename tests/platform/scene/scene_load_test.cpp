/*
 * Checks how a World changes scenes using a small content folder made for tests. Scenes are loaded
 * at once with loadNow or queued with requestLoad, which takes effect at the end of a frame. Probe
 * components write their lifecycle calls to a shared journal, and comparing it shows what was
 * disabled, destroyed, created or started, and in which order. The journal therefore has to be
 * cleared just before the step being checked.
 */
#include <gtest/gtest.h>

#include "platform/scene/assets.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"

namespace hs::test {
namespace {

class Listener : public Probe {
    HS_COMPONENT(Listener, Probe)
public:
    int changes = 0;
    // Replaces Probe's awake without calling it; registering here means that only later scene
    // changes are counted.
    void awake() override { world().addSceneChangedListener(this); }
    void onSceneChanged() override { ++changes; }
};

class SceneLoads : public EngineTest {
protected:
    void SetUp() override {
        // The test scenes hold Probe components, so the class must be registered before the first
        // load.
        registerClass<Probe>();
        assets::setContentDir(HS_TEST_CONTENT_DIR);
        world.setSceneSource(&scenes);
        journal().clear();
    }
    void TearDown() override { assets::setContentDir(HS_CONTENT_DIR); }
    // The world is given a pointer to this, so it must outlive every load.
    ContentScenes scenes{HS_TEST_CONTENT_DIR};
};

TEST_F(SceneLoads, a_requested_load_replaces_the_scene_at_the_end_of_the_frame_and_keeps_marked_objects) {
    // Scenes go by index or by name: "0" is the scene called "first".
    ASSERT_TRUE(world.loadNow("0"));
    EXPECT_EQ(world.sceneName(), "first");
    EXPECT_EQ(world.sceneIndex(), 0);
    Object* keeper = world.findByPath("/Keeper");
    Listener* l = keeper->addComponent<Listener>();
    world.frame(1.0f / 60);
    world.requestLoad("second");
    EXPECT_NE(world.findByPath("/Local"), nullptr);  // still there until the frame ends
    journal().clear();
    world.frame(1.0f / 60);
    EXPECT_EQ(world.findByPath("/Local"), nullptr);
    EXPECT_EQ(world.findByPath("/Keeper"), keeper);
    ASSERT_NE(world.findByPath("/Other"), nullptr);
    // By now the frame has ended and the queued load has run: unmarked objects are gone, while the
    // keeper is the same object at the same address.
    EXPECT_EQ(world.sceneName(), "second");
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_EQ(l->changes, 1);
    // The old scene's objects were disabled and destroyed; the new one created but not started.
    EXPECT_EQ(journal(), (std::vector<std::string>{"local:disable", "local:destroy", "other:awake", "other:enable"}));
    // A new component starts in the frame after the one that loaded it.
    world.frame(1.0f / 60);
    EXPECT_EQ(journal().back(), "other:start");
}

TEST_F(SceneLoads, a_refused_scene_leaves_the_current_one_as_it_was) {
    ASSERT_TRUE(world.loadNow("first"));
    world.frame(1.0f / 60);
    journal().clear();
    // "/Keeper" exists only in the current scene: the new one must not lean on it.
    const Status s = world.loadNow("broken");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("broken.json: /Bad: Probe.other: refers to nothing (\"/Keeper\")"), std::string::npos)
        << s.message();
    EXPECT_TRUE(journal().empty());  // nothing of the old scene was disabled, nothing new created
    EXPECT_NE(world.findByPath("/Local"), nullptr);
    EXPECT_EQ(world.findByPath("/Fine"), nullptr);
    EXPECT_EQ(world.sceneName(), "first");
    // A refused load must also leave this world as the current one.
    EXPECT_EQ(&World::current(), &world);
    world.frame(1.0f / 60);
}

TEST_F(SceneLoads, an_index_or_name_outside_the_build_list_is_refused_with_a_message) {
    // "first" is a scene in the list, yet "../first" is refused: names are matched as they stand,
    // not resolved as paths.
    for (const char* bad : {"7", "-1", "nope", "../first"}) {
        const Status s = world.loadNow(bad);
        EXPECT_FALSE(s) << bad;
        EXPECT_NE(s.message().find("build.json: no scene"), std::string::npos) << s.message();
    }
}

}  // namespace
}  // namespace hs::test
