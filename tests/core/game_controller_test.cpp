/*
 * Drives a GameController through simulated time and checks how the bar, the chasers and the
 * advertisements follow. Start code reads the saved difficulty in the first frame and picks the
 * growth x and the speed from it, so the store must be filled before that. From then on a run each
 * second grows the bar unless a quest is on and sets the chaser speeds from the multiplier y, both
 * before it derives aggression, a new y and viewIndex from the bar. Calls such as agressiveMINUS,
 * rewarded and addScore take effect at once, without a frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "characters/ai.h"
#include "core/game_controller.h"
#include "core/saved_keys.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// A controller with its bar, reward button, warning, score label and two chasers.
std::string controllerScene(bool storyMode, float bar, float x = 9.0f, float speed = 9.0f) {
    // to_string writes six decimals, so 0.29 enters the JSON as 0.290000. That is fine enough for
    // the exact comparisons below, while a bar value with more digits would be rounded.
    return R"({"objects": [
        {"name": "Game", "components": [{"class": "GameController", "storyMode": )" +
           std::string(storyMode ? "true" : "false") + R"(, "x": )" + std::to_string(x) +
           R"(, "speed": )" + std::to_string(speed) + R"(,
            "barAgressive": "/Bar", "buttonReward": "/Reward", "predImage": "/Warning",
            "text_score": "/Score", "aimobs": ["/Mob1", "/Mob2"]}]},
        {"name": "Bar", "components": [{"class": "Image", "fillAmount": )" +
           std::to_string(bar) + R"(}]},
        {"name": "Reward", "active": false},
        {"name": "Warning", "active": false},
        {"name": "Score", "components": [{"class": "Text", "text": "0"}]},
        {"name": "Mob1", "components": [{"class": "NavMeshAgent", "speed": 1}, {"class": "AI"}]},
        {"name": "Mob2", "components": [{"class": "NavMeshAgent", "speed": 1}, {"class": "AI"}]}
    ]})";
}

class GameControllerTest : public GameWorld {
  protected:
    // No frame runs here, so a test can still change fields such as questProcess and y, or destroy
    // an object, before the start code.
    void build(bool storyMode, float bar, float x = 9.0f, float speed = 9.0f) {
        ASSERT_TRUE(load(controllerScene(storyMode, bar, x, speed)));
        gc = at<GameController>("/Game");
        barImage = at<Image>("/Bar");
        ASSERT_TRUE(gc && barImage);
    }
    float bar() const { return barImage->fillAmount(); }
    float mobSpeed(const char* path) const { return at<NavMeshAgent>(path)->speed; }

    GameController* gc = nullptr;
    Image* barImage = nullptr;
};

TEST_F(GameControllerTest, stores_itself_as_the_single_instance_at_creation) {
    build(false, 0.0f);
    // No frame has run yet, so the instance must be set while the scene loads, ahead of the start
    // code.
    EXPECT_EQ(GameController::instance.get(), gc);
}

struct DifficultyCase {
    // Empty means that no difficulty was saved, which the game takes as 2; a saved 0 is a
    // difficulty of its own.
    std::optional<int> saved;
    bool storyMode;
    int slozhnost;
    float x, speed;
    friend std::ostream& operator<<(std::ostream& o, const DifficultyCase& c) {
        return o << "saved " << (c.saved ? std::to_string(*c.saved) : "none")
                 << (c.storyMode ? ", story" : ", elsewhere");
    }
};

class DifficultyTable : public GameControllerTest,
                        public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyTable, start_takes_growth_and_speed_from_the_saved_difficulty) {
    const DifficultyCase& c = GetParam();
    // The scene is built with x and speed 9, so a saved 3 in story mode has to turn them into 0.5
    // and 5. It is saved ahead of the first frame, where it is read.
    if (c.saved) store->setInt(keys::kSl, *c.saved);
    build(c.storyMode, 0.0f, 9.0f, 9.0f);
    runFrames(1);
    EXPECT_EQ(gc->slozhnost, c.slozhnost);
    EXPECT_EQ(gc->x, c.x);
    EXPECT_EQ(gc->speed, c.speed);
}

// Outside 0..4 the scene's own values (9 and 9 here) stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, DifficultyTable,
    ::testing::Values(
        DifficultyCase{std::nullopt, false, 2, 1.1f, 4.0f},
        DifficultyCase{std::nullopt, true, 2, 0.4f, 4.0f}, DifficultyCase{0, true, 0, 0.2f, 4.0f},
        DifficultyCase{0, false, 0, 0.6f, 4.0f}, DifficultyCase{1, true, 1, 0.3f, 4.0f},
        DifficultyCase{1, false, 1, 0.75f, 4.0f}, DifficultyCase{3, true, 3, 0.5f, 5.0f},
        DifficultyCase{3, false, 3, 1.2f, 5.0f}, DifficultyCase{4, true, 4, 1.0f, 6.0f},
        DifficultyCase{4, false, 4, 1.3f, 6.0f}, DifficultyCase{-1, true, -1, 9.0f, 9.0f},
        DifficultyCase{5, false, 5, 9.0f, 9.0f}, DifficultyCase{100, true, 100, 9.0f, 9.0f}),
    CaseName());

TEST_F(GameControllerTest, every_game_start_clears_the_rose_flag) {
    store->setInt(keys::kRoseQuest, 1);
    build(true, 0.0f);
    runFrames(1);
    EXPECT_TRUE(store->hasKey(keys::kRoseQuest));
    // The default of 7 tells a stored 0 from a missing key, which would read as 7.
    EXPECT_EQ(store->getInt(keys::kRoseQuest, 7), 0);
}

TEST_F(GameControllerTest, the_bar_grows_by_x_times_0_015_each_second_in_float) {
    build(false, 0.0f);  // difficulty 2 outside the story: x = 1.1
    runFrames(framesFor(1) - 1);
    EXPECT_EQ(bar(), 0.0f) << "nothing before the first second is over";
    runFrames(1);
    EXPECT_EQ(bar(), 1.1f * 0.015f);

    // The sum is built by repeated addition because the bar rounds at every step, and one
    // multiplication by 19 could differ in the last bits. After 18 runs it is about 0.297 and
    // after 19 about 0.3135. The run that crosses 0.3 already reports aggression, so growth comes
    // before the level check.
    float expected = 1.1f * 0.015f;
    for (int run = 2; run <= 19; ++run) expected += 1.1f * 0.015f;
    runFrames(60 * 18);
    EXPECT_EQ(bar(), expected);
    EXPECT_TRUE(gc->isAgressive) << "from empty the 19th run first reaches 0.3";
}

struct LevelCase {
    float bar;
    bool agressive;
    float yBefore, y, viewIndex;
    friend std::ostream& operator<<(std::ostream& o, const LevelCase& c) {
        return o << "bar " << c.bar << ", y before " << c.yBefore;
    }
};

class BarLevels : public GameControllerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BarLevels, each_second_sets_aggression_multiplier_and_view_by_the_bar) {
    const LevelCase& c = GetParam();
    build(false, c.bar);
    gc->questProcess = true;  // holds the bar where it is; the levels are still evaluated
    gc->y = c.yBefore;
    runFrames(framesFor(1));
    EXPECT_EQ(bar(), c.bar);
    EXPECT_EQ(gc->isAgressive, c.agressive);
    EXPECT_EQ(obj("/Reward")->activeSelf(), c.agressive);
    EXPECT_EQ(obj("/Warning")->activeSelf(), c.agressive);
    EXPECT_EQ(gc->y, c.y);
    EXPECT_EQ(gc->viewIndex, c.viewIndex);
}

INSTANTIATE_TEST_SUITE_P(Levels, BarLevels,
                         ::testing::Values(LevelCase{0.0f, false, 1.5f, 1.0f, 1.0f},
                                           LevelCase{0.29f, false, 1.5f, 1.0f, 1.0f},
                                           LevelCase{0.3f, true, 1.5f, 1.0f, 1.0f},
                                           LevelCase{0.49f, true, 1.3f, 1.0f, 1.0f},
                                           // Exactly 0.5 keeps the multiplier the bar had before.
                                           LevelCase{0.5f, true, 1.5f, 1.5f, 1.0f},
                                           LevelCase{0.5f, true, 1.0f, 1.0f, 1.0f},
                                           LevelCase{0.51f, true, 1.0f, 1.3f, 60.0f},
                                           LevelCase{0.85f, true, 1.0f, 1.3f, 60.0f},
                                           LevelCase{0.86f, true, 1.0f, 1.5f, 200.0f},
                                           LevelCase{1.0f, true, 1.0f, 1.5f, 200.0f}),
                         CaseName());

TEST_F(GameControllerTest, falling_below_0_3_hides_the_reward_and_the_warning_again) {
    build(false, 0.35f);
    runFrames(framesFor(1));
    ASSERT_TRUE(gc->isAgressive);
    // The first run left about 0.3665; taking 0.25 leaves 0.1165, and the next run adds 0.0165, so
    // the level check sees about 0.133.
    gc->agressiveMINUS(1);
    runFrames(60);
    EXPECT_FALSE(gc->isAgressive);
    EXPECT_FALSE(obj("/Reward")->activeSelf());
    EXPECT_FALSE(obj("/Warning")->activeSelf());
}

TEST_F(GameControllerTest, chaser_speeds_follow_the_multiplier_one_second_late) {
    build(false, 0.9f);  // difficulty 2: speed 4
    // Holding the bar at 0.9 keeps the target multiplier at 1.5. The first run sets the speed to 1
    // * 4 before it raises y, so 1.5 * 4 = 6 shows only after the second.
    gc->questProcess = true;
    runFrames(framesFor(1));
    EXPECT_EQ(mobSpeed("/Mob1"), 4.0f) << "the first run still uses the starting multiplier 1";
    EXPECT_EQ(mobSpeed("/Mob2"), 4.0f);
    EXPECT_EQ(gc->y, 1.5f);
    runFrames(60);
    EXPECT_EQ(mobSpeed("/Mob1"), 1.5f * 4.0f);
    EXPECT_EQ(mobSpeed("/Mob2"), 1.5f * 4.0f);
}

TEST_F(GameControllerTest, a_destroyed_chaser_in_the_list_is_skipped) {
    build(false, 0.0f);
    // Mob2 follows this one in the list and starts at speed 1, so reaching 4 shows that the loop
    // went on past the dead entry.
    world.destroy(obj("/Mob1"));
    runFrames(framesFor(1));
    EXPECT_EQ(mobSpeed("/Mob2"), 4.0f);
}

TEST_F(GameControllerTest, a_running_quest_holds_the_bar_but_not_the_chaser_speeds) {
    build(false, 0.2f);
    gc->questProcess = true;
    runFrames(framesFor(5));
    EXPECT_EQ(bar(), 0.2f);
    EXPECT_EQ(mobSpeed("/Mob1"), 4.0f);
    gc->questProcess = false;
    runFrames(60);
    // One step only: the seconds spent under the quest are not made up for.
    EXPECT_EQ(bar(), 0.2f + 1.1f * 0.015f);
}

TEST_F(GameControllerTest, a_second_start_doubles_the_growth_and_the_advertisements) {
    build(false, 0.0f);
    runFrames(1);
    gc->startGame();  // as the game-start trigger does in a scene that also starts by itself
    runFrames(60);
    const float step = 1.1f * 0.015f;
    EXPECT_EQ(bar(), step + step);
    // With the 60 frames above this makes 90 seconds since the starts, when each of the two copies
    // asks for its first interstitial.
    runFrames(60 * 89);
    EXPECT_EQ(interstitialsShown(ads), 2);
}

TEST_F(GameControllerTest, an_interstitial_is_asked_for_every_90_seconds) {
    build(false, 0.0f);
    runFrames(framesFor(90) - 1);
    EXPECT_EQ(interstitialsShown(ads), 0);
    runFrames(1);
    EXPECT_EQ(interstitialsShown(ads), 1) << "asked without checking that one is loaded";
    runFrames(60 * 90);
    EXPECT_EQ(interstitialsShown(ads), 2);
}

struct LowerCase {
    float bar;
    int index;  // -99: rewarded()
    float after;
    friend std::ostream& operator<<(std::ostream& o, const LowerCase& c) {
        return o << "bar " << c.bar << (c.index == -99 ? ", rewarded" : ", index ")
                 << (c.index == -99 ? "" : std::to_string(c.index));
    }
};

class LoweringTheBar : public GameControllerTest,
                       public ::testing::WithParamInterface<LowerCase> {};

TEST_P(LoweringTheBar, quests_and_rewards_lower_it_within_0_to_1) {
    const LowerCase& c = GetParam();
    build(false, c.bar);
    if (c.index == -99)
        gc->rewarded();
    else
        gc->agressiveMINUS(c.index);
    EXPECT_EQ(bar(), c.after);
}

// Index 0 takes 0.5, index 1 takes 0.25 and a reward takes 0.3, while 2 and -1 leave the bar
// alone. A result below 0 stops at 0, as in 0.3 - 0.5. Differences such as 0.8f - 0.5f are written
// out so that they round as the bar does.
INSTANTIATE_TEST_SUITE_P(Cases, LoweringTheBar,
                         ::testing::Values(LowerCase{0.8f, 0, 0.8f - 0.5f},
                                           LowerCase{0.8f, 1, 0.8f - 0.25f},
                                           LowerCase{0.3f, 0, 0.0f}, LowerCase{0.1f, 1, 0.0f},
                                           LowerCase{0.8f, 2, 0.8f}, LowerCase{0.8f, -1, 0.8f},
                                           LowerCase{0.6f, -99, 0.6f - 0.3f},
                                           LowerCase{0.2f, -99, 0.0f}),
                         CaseName());

TEST_F(GameControllerTest, each_finished_quest_adds_one_to_the_score_shown) {
    build(false, 0.0f);
    gc->addScore();
    gc->addScore();
    EXPECT_EQ(gc->score, 2);
    EXPECT_EQ(at<Text>("/Score")->text, "2");
}

}  // namespace
}  // namespace hs::test
