// The story's chores and collectibles played through input: walk up, look, press the interaction
// key; stand next to a thing to gather it.
#include <gtest/gtest.h>

#include <ostream>

#include "core/saved_keys.h"
#include "interaction/genalet_interact.h"
#include "interaction/inventory_script.h"
#include "interaction/rubka_drov.h"
#include "quests/schechik_gribov.h"
#include "tests/support/case_name.h"
#include "tests/quests/story_quests.h"

namespace hs::test {
namespace {

class StoryChores : public StoryQuests {
  protected:
    void SetUp() override {
        startWith(0);
        // Nobody hunts the player here: the chase has tests of its own.
        obj("/Chasers")->setActive(false);
        inv = InventoryScript::instance.get();
        ASSERT_NE(inv, nullptr);
    }
    void give(int kind, int n) {
        inv->counts[kind] = n;
        inv->connectInventory();
    }
    /// Stands at `from`, looks at `at` and presses the interaction key once the button shows.
    void use(Vec3 from, Vec3 at) {
        placeAt(from);
        face(at);
        runFrames(3);
        ASSERT_TRUE(shown("/Canvas/Hud/Interact")) << "nothing selected from " << from.x << ", " << from.z;
        press(Key::E);
        runFrames(2);
    }
    InventoryScript* inv = nullptr;
};

TEST_F(StoryChores, a_log_in_the_hand_is_split_at_the_block) {
    give(0, 1);
    press(Key::Num1);  // the first slot shown: the only thing in the bag
    ASSERT_EQ(inv->currentIndex, 0);
    use(Vec3(13.8f, 0.0f, -11.2f), Vec3(15.5f, 0.0f, -9.8f));
    EXPECT_EQ(inv->counts[0], 0);
    EXPECT_EQ(inv->currentIndex, InventoryScript::kEmptyHand);
    EXPECT_FALSE(at<RubkaDrov>("/Chores/ChoppingBlock")->active);
    runFrames(65);
    EXPECT_TRUE(at<RubkaDrov>("/Chores/ChoppingBlock")->active);
    std::vector<Object*> split;
    world.findAllWithTag("poleno", split);
    EXPECT_EQ(split.size(), 2u);
}

// Every station of the yard refuses an empty bag with its own hint.
struct YardStation {
    const char* name;
    Vec3 from, at;
    const char* hint;
    friend std::ostream& operator<<(std::ostream& os, const YardStation& s) { return os << s.name; }
};

class StoryRefusals : public StoryChores, public ::testing::WithParamInterface<YardStation> {};

TEST_P(StoryRefusals, an_empty_bag_gets_the_hint_and_loses_nothing) {
    const YardStation& s = GetParam();
    give(7, 1);  // something in the bag that no station here wants
    const std::vector<int32_t> before = inv->counts;
    use(s.from, s.at);
    EXPECT_TRUE(shown(s.hint));
    EXPECT_EQ(inv->counts, before);
}

INSTANTIATE_TEST_SUITE_P(
    Yard, StoryRefusals,
    ::testing::Values(YardStation{"block", Vec3(13.8f, 0, -11.2f), Vec3(15.5f, 0, -9.8f), "/ChoresHud/Hints/Chop"},
                      YardStation{"well", Vec3(6.2f, 0, -13.4f), Vec3(8, 0, -12), "/ChoresHud/Hints/Well"},
                      YardStation{"poison", Vec3(-14.0f, 0, 16.0f), Vec3(-15.6f, 0, 17.5f), "/ChoresHud/Hints/Poison"},
                      YardStation{"buyer", Vec3(-3.8f, 0, -8.0f), Vec3(-5.5f, 0, -8), "/ChoresHud/Hints/Deliver"},
                      YardStation{"ruzita", Vec3(10.3f, 0, 27.0f), Vec3(12, 0, 27), "/ChoresHud/Hints/NotYet"}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(StoryChores, the_order_shows_on_the_hud_and_a_delivery_ticks_it_off) {
    EXPECT_EQ(at<Text>("/ChoresHud/Order/Count0")->text, "3");
    give(1, 4);
    use(Vec3(-3.8f, 0.0f, -8.0f), Vec3(-5.5f, 0.0f, -8.0f));
    EXPECT_EQ(inv->counts[1], 0);
    EXPECT_TRUE(shown("/ChoresHud/Order/Check0"));
    EXPECT_FALSE(shown("/ChoresHud/Order/Count0"));
    EXPECT_FALSE(genaletInteract::instance->isComplete);
}

TEST_F(StoryChores, a_mushroom_is_gathered_by_standing_next_to_it_and_counted) {
    placeAt(Vec3(-34.0f, 0.0f, -21.0f));
    EXPECT_TRUE(shown("/ChoresHud/Gather"));
    runFrames(60 * 6 + 20);
    EXPECT_EQ(obj("/Collectibles/Mushrooms/Mushroom0"), nullptr);
    EXPECT_EQ(inv->counts[11], 1);
    EXPECT_EQ(SchechikGribov::instance->schet, 1);
    EXPECT_EQ(at<Text>("/ChoresHud/Counters/Mushrooms/Count/Value")->text, "1");
    EXPECT_FALSE(shown("/ChoresHud/Gather"));
}

TEST_F(StoryChores, seven_roses_open_the_hand_over_by_ruzita) {
    EXPECT_FALSE(shown("/Chores/Roses/HandOver"));
    give(13, 7);
    runFrames(2);
    ASSERT_TRUE(shown("/Chores/Roses/HandOver"));
    EXPECT_TRUE(shown("/Chores/Roses/Beacon"));
    placeAt(Vec3(11.0f, 0.0f, 31.5f));
    ASSERT_TRUE(walkTo(Vec3(13.8f, 0.0f, 29.5f), 0.4f));
    runFrames(3);
    EXPECT_EQ(inv->counts[13], 0);
    EXPECT_EQ(store->getInt(keys::kRoseQuest, 0), 1);
}

}  // namespace
}  // namespace hs::test
