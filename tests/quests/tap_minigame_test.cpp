// The tap minigame: the power bar, pushes, stages chained to the next one or to the win, and the
// quest's draw among alternative games.
#include <gtest/gtest.h>

#include "core/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/controls.h"
#include "quests/taptap_script.h"
#include "quests/timer_miss.h"
#include "tests/quests/quest_world.h"

namespace hs::test {
namespace {

// Two alternatives: game A of two chained stages (A1 on an object that stays shown, A2 on its
// own panel with its own countdown), game B of one stage. Every stage needs two pushes.
std::string tapScene(float barPlus, float barMinus, int target) {
    // Writes the JSON of one taptapScript component. The bar amounts and the target are captured,
    // so the stages of a scene share them, and the count label's path is built from the name: A1
    // reads /Quest/A1Count. The extra text goes straight after the last field, so it must begin
    // with a comma.
    auto stage = [&](const char* name, const char* bar, const char* extra) {
        // std::to_string writes a float with six decimals, so 0.2f goes into the scene as
        // 0.200000; a step below a millionth would arrive as zero.
        return std::string(R"({"class": "taptapScript", "img_bar": ")") + bar + R"(", "barPlus": )" +
               std::to_string(barPlus) + R"(, "barMinus": )" + std::to_string(barMinus) +
               R"(, "count_targ": )" + std::to_string(target) + R"(, "txt_count": "/Quest/)" + name +
               R"(Count", "animDrug": "/Quest/Partner")" + extra + "}";
    };
    // The four arrays of randomQuestClick run in parallel: index 0 belongs to game A and index 1
    // to game B, so a new alternative needs an entry in each. PanelA2 stands in none of them and
    // is reached only through the nextQuest of A1.
    return R"({"objects": [)" + programObjects(1, "/Quest", R"("quest2Script": "/Quest")") + R"(,
    {"name": "Quest", "active": false, "components": [{"class": "randomQuestClick",
        "qclick": ["/Quest/GameA", "/Quest/GameB"], "cliclpanel": ["/Quest/PanelA1", "/Quest/PanelB"],
        "timers": ["/Quest/PanelA1", "/Quest/PanelB"], "taptapScripts": ["/Quest/A1", "/Quest/B1"]}],
     "children": [
        {"name": "Partner", "components": [{"class": "Animator"}]},
        {"name": "A1Count", "components": [{"class": "Text"}]},
        {"name": "A2Count", "components": [{"class": "Text"}]},
        {"name": "B1Count", "components": [{"class": "Text"}]},
        {"name": "A1", "components": [{"class": "AudioSource"}, )" +
           stage("A1", "/Quest/PanelA1/Bar", R"(, "currentQuest": "/Quest/PanelA1", "nextQuest": "/Quest/PanelA2")") + R"(]},
        {"name": "B1", "components": [)" +
           stage("B1", "/Quest/PanelB/Bar", R"(, "isfinish": true, "tapPanelFinish": "/Quest/PanelB")") + R"(]},
        {"name": "GameA", "active": false}, {"name": "GameB", "active": false},
        {"name": "PanelA1", "active": false, "components": [{"class": "TimerMiss", "minutesBegin": 1}],
         "children": [{"name": "Bar", "components": [{"class": "Image", "fillAmount": 0}]}]},
        {"name": "PanelA2", "active": false, "components": [{"class": "TimerMiss", "minutesBegin": 2}, )" +
           stage("A2", "/Quest/PanelA2/Bar", R"(, "isfinish": true, "tapPanelFinish": "/Quest/PanelA2/Tap")") + R"(],
         "children": [{"name": "Bar", "components": [{"class": "Image", "fillAmount": 0}]},
                      {"name": "Tap", "components": [{"class": "Button", "onClick": [
                          {"target": "/Quest/PanelA2", "class": "taptapScript", "op": "clickZombie"}]}]}]},
        {"name": "PanelB", "active": false,  "components": [{"class": "TimerMiss", "minutesBegin": 1}],
         "children": [{"name": "Bar", "components": [{"class": "Image", "fillAmount": 0}]}]}]}
    ]})";
}

class TapGame : public QuestWorld {
  protected:
    // The difficulty is stored before the scene loads, so components that read it at their start
    // find it. A failed load ends this function alone, not the test that called it.
    void build(float barPlus, float barMinus, int target) {
        store->setInt(keys::kSl, 2);
        const Status s = load(tapScene(barPlus, barMinus, target));
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
    }
    // Dereferences what it finds without a check, so the path must name an object that carries a
    // taptapScript.
    taptapScript& stage(const char* path) const { return *at<taptapScript>(path); }
    float bar(const char* panel) const { return at<Image>(std::string("/Quest/") + panel + "/Bar")->fillAmount(); }
    /// Starts the quest with alternative r drawn (the draw follows the seeded source).
    void startWith(size_t r) {
        // Looks ahead without spending a draw: the probe is a copy of the random source, and the
        // source itself moves on one step at a time until its next range(0, 2) would give r. This
        // holds only while the quest's choice is the next thing drawn, so nothing may use the
        // source between this loop and startQuest. Should 64 steps find no match, the assertion on
        // the game's object reports it.
        for (int attempt = 0; attempt < 64; ++attempt) {
            Random probe = random;
            if (static_cast<size_t>(probe.range(0, 2)) == r) break;
            random.next();
        }
        QuestManager::instance->startQuest(true);
        ASSERT_TRUE(obj(r == 0 ? "/Quest/GameA" : "/Quest/GameB")->activeSelf());
    }
};

// Without drain the bar goes 0.2, 0.4, 0.6, 0.8 and the fifth tap takes it over 0.95, which counts
// a push and leaves 0.05 rather than zero. No frame runs here, so the count, the label and the
// animator's trigger must change within the tap itself. The target of 10 keeps the stage from
// finishing meanwhile.
TEST_F(TapGame, the_fifth_tap_of_0_2_pushes_and_drops_the_bar_while_exactly_0_95_does_not) {
    build(0.2f, 0.0f, 10);
    startWith(1);
    taptapScript& b = stage("/Quest/B1");
    for (int i = 0; i < 4; ++i) b.clickZombie();
    EXPECT_EQ(b.count, 0);
    b.clickZombie();
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(at<Text>("/Quest/B1Count")->text, "1");
    EXPECT_EQ(bar("PanelB"), 0.05f);
    EXPECT_TRUE(at<Animator>("/Quest/Partner")->isTriggerSet("push"));

    b.barPlus = 0.9f;  // 0.05 + 0.9 is 0.95 exactly in float
    b.clickZombie();
    EXPECT_EQ(bar("PanelB"), 0.95f);
    EXPECT_EQ(b.count, 1);
}

TEST_F(TapGame, the_drawn_game_shows_its_panel_starts_its_countdown_and_drains) {
    // Two taps of 0.3 stay under the push limit, so the drain alone changes the bar afterwards:
    // ten steps of 0.05 take 0.6 down to 0.1.
    build(0.3f, 0.05f, 10);
    startWith(1);
    EXPECT_TRUE(obj("/Quest/PanelB")->activeSelf());
    EXPECT_FALSE(obj("/Quest/PanelA1")->activeSelf());
    EXPECT_FALSE(obj("/Quest/GameA")->activeSelf());
    stage("/Quest/B1").clickZombie();
    stage("/Quest/B1").clickZombie();
    EXPECT_FLOAT_EQ(bar("PanelB"), 0.6f);
    // One frame more than a second, so the tenth drain and the countdown's first tick, from 1:00
    // to 0:59, have both happened.
    runFrames(61);
    EXPECT_NEAR(bar("PanelB"), 0.1f, 1e-5f) << "0.05 every tenth of a second";
    EXPECT_EQ(at<TimerMiss>("/Quest/PanelB")->second, 59.0f);
}

TEST_F(TapGame, a_two_stage_chain_hands_over_then_wins_once_two_seconds_after_the_last_push) {
    build(0.5f, 0.0f, 2);
    startWith(0);
    taptapScript& a1 = stage("/Quest/A1");
    // With 0.5 a tap the bar reaches 1.0 on the second and drops to 0.05, then goes 0.55 and 1.05,
    // so each pair of taps is one push and four taps meet the target of 2.
    for (int i = 0; i < 4; ++i) a1.clickZombie();  // two pushes
    EXPECT_FALSE(obj("/Quest/PanelA1")->activeSelf());
    ASSERT_TRUE(obj("/Quest/PanelA2")->activeSelf());
    auto* a2Timer = at<TimerMiss>("/Quest/PanelA2");
    // The static instance has to follow the chain to the new panel, or code that goes through it
    // would keep working on the first stage's countdown.
    EXPECT_EQ(TimerMiss::instance.get(), a2Timer) << "showing the panel created its countdown";
    runFrames(61);
    EXPECT_EQ(a2Timer->minutes, 1.0f) << "the next stage's own countdown runs";
    EXPECT_EQ(a2Timer->second, 59.0f);

    taptapScript& a2 = stage("/Quest/PanelA2");
    EXPECT_EQ(a2.count, 0);
    // These taps go through the button's onClick binding, which names the script on the panel, so
    // the scene's wiring is exercised too. The fourth tap finishes the stage and hides the button.
    for (int i = 0; i < 4; ++i) at<Button>("/Quest/PanelA2/Tap")->click();
    EXPECT_EQ(a2.count, 2);
    EXPECT_FALSE(obj("/Quest/PanelA2/Tap")->activeSelf());
    // The button is hidden by now, so the script is called directly. This third push goes past the
    // target and must not bring a second win.
    a2.clickZombie();
    a2.clickZombie();
    EXPECT_EQ(a2.count, 3) << "taps before the win still count pushes";
    // 115 frames stay just short of the two seconds; the ten that follow reach 125 and cross them.
    runFrames(60 * 2 - 5);
    EXPECT_EQ(gc().score, 0);
    runFrames(10);
    EXPECT_EQ(gc().score, 1);
    runFrames(60 * 3);
    EXPECT_EQ(gc().score, 1) << "won once";
}

TEST_F(TapGame, a_stage_without_a_positive_target_never_completes) {
    // Each tap of 1.0 is a push, so twenty taps carry the count far past either target. Completion
    // would hide PanelB, which is the tapPanelFinish of B1, and three seconds outlast the
    // two-second delay of a win.
    for (int target : {0, -1}) {
        SCOPED_TRACE(target);
        build(1.0f, 0.0f, target);
        startWith(1);
        for (int i = 0; i < 20; ++i) stage("/Quest/B1").clickZombie();
        EXPECT_EQ(stage("/Quest/B1").count, 20);
        EXPECT_TRUE(obj("/Quest/PanelB")->activeSelf());
        runFrames(60 * 3);
        EXPECT_EQ(gc().score, 0);
        // Clears the scene so that the next target starts from a newly loaded one.
        world.clearScene(true);
    }
}

// The second time the quest comes up in one scene, the chain starts at its first stage again: the
// later stage left shown by the win goes away, and when it is reached again its tap button is
// back and its own countdown runs, so it can be won (or lost) as the first time.
TEST_F(TapGame, the_chain_plays_again_the_next_time_the_quest_comes_up) {
    // With a full bar per tap and a target of 1, a single tap finishes a stage.
    build(1.0f, 0.0f, 1);
    // The round number doubles as the expected score: one win after the first round, two after the
    // second. The scene is loaded once, before the loop, because what the first win leaves behind
    // is the point.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        startWith(0);
        EXPECT_FALSE(obj("/Quest/PanelA2")->activeSelf()) << "the chain starts at its first stage";
        stage("/Quest/A1").clickZombie();
        ASSERT_TRUE(obj("/Quest/PanelA2")->activeSelf());
        ASSERT_TRUE(obj("/Quest/PanelA2/Tap")->activeInHierarchy());
        runFrames(61);
        auto* a2Timer = at<TimerMiss>("/Quest/PanelA2");
        EXPECT_EQ(a2Timer->minutes, 1.0f);
        EXPECT_EQ(a2Timer->second, 59.0f) << "the second stage's own countdown runs";
        at<Button>("/Quest/PanelA2/Tap")->click();
        runFrames(60 * 2 + 2);
        EXPECT_EQ(gc().score, round);
        // Sets the manager's rand and index by hand, so the second startQuest begins from known
        // values and not from what the win left in them.
        QuestManager::instance->rand = 1;
        QuestManager::instance->index = 0;
    }
}

}  // namespace
}  // namespace hs::test
