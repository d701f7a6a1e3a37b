// Buddy survival played headless in its own scene: buddies wander up to their number, a catch
// scores, pays and buys five seconds, and the death volume ends the run on a panel that keeps
// the best score.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

#include "core/saved_keys.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_rect.h"
#include "quests/timer_miss.h"
#include "survival/ai_druzhok.h"
#include "survival/spawn_druzhok.h"
#include "survival/surv_zhura_manager.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

// Adding a half before the cast rounds to the nearest frame, so a product just under a whole
// number does not lose one: 1.05 s gives 63 frames.
int framesOf(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class BuddySurvival : public GameWorld {
  protected:
    /// Loads the mode; `buddies` other than 0 replaces the scene's number of buddies.
    void start(int buddies = 0) {
        const Status s = loadScene("4");
        ASSERT_TRUE(s) << s.message();
        ASSERT_EQ(world.sceneName(), "survival_buddy");
        // Set between loading, which creates the instance, and the first frame, which runs the
        // start steps.
        if (buddies > 0) spawnDruzhok::instance->maxCount = buddies;
        runFrames(1);
    }
    std::vector<AI_Druzhok*> buddies() const {
        std::vector<AI_Druzhok*> out;
        world.findObjectsOfType(out);
        return out;
    }
    // Asks about the whole hierarchy, so a control under a hidden parent counts as hidden. The
    // path must name an existing object.
    bool shown(const char* path) const { return obj(path)->activeInHierarchy(); }
    std::string text(const char* path) const { return at<Text>(path)->text; }
    // Moves the player at once and runs one frame for the world to react; that frame counts toward
    // a test's timings.
    void placePlayer(Vec3 p) {
        obj("/Player")->transform().setPosition(p);
        runFrames(1);
    }
};

TEST_F(BuddySurvival, buddies_keep_coming_up_to_their_number_and_wander_between_waypoints) {
    start();
    // Far from the buddies' paths, so that no catch changes their number while it is checked.
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));
    const int most = spawnDruzhok::instance->maxCount;
    ASSERT_GT(most, 0);
    // Two frames have run by now, one in start and one in placePlayer, and the full number is
    // already there.
    EXPECT_EQ(static_cast<int>(buddies().size()), most);
    const Vec3 from = buddies().front()->object().transform().position();
    // Twenty seconds, with the limit checked after each.
    for (int i = 0; i < 20; ++i) {
        runFrames(framesOf(1));
        ASSERT_LE(static_cast<int>(buddies().size()), most);
    }
    EXPECT_GT(glm::length(buddies().front()->object().transform().position() - from), 2.0f) << "it walks";
    for (const AI_Druzhok* b : buddies()) EXPECT_NE(b->waypoint_index, b->waypoint_last);
}

TEST_F(BuddySurvival, a_catch_scores_pays_adds_five_seconds_and_its_place_is_refilled) {
    // With a single buddy the counts are plain: one before the catch, none after it, one again
    // once refilled.
    start(1);
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));
    TimerMiss& timer = *at<TimerMiss>("/Canvas/Hud/Clock");
    const int most = spawnDruzhok::instance->maxCount;
    AI_Druzhok* b = buddies().front();
    // Read before the move, since the catch may happen in the frame that placePlayer runs.
    const float secondsBefore = timer.second;
    placePlayer(b->object().transform().position());
    runFrames(1);
    EXPECT_EQ(spawnDruzhok::instance->schet, 1);
    EXPECT_EQ(text("/Canvas/Hud/Score"), "1");
    EXPECT_FLOAT_EQ(timer.second, secondsBefore + 5.0f);
    EXPECT_EQ(store->getInt(keys::kMoney, 0), 5);
    EXPECT_TRUE(shown("/Canvas/Hud/Reward"));
    EXPECT_TRUE(b->deathObj->activeSelf());
    EXPECT_TRUE(b->anim->isPlaying("death"));
    // The place is given up at the catch, while the body still lies in the scene for three
    // seconds.
    EXPECT_EQ(spawnDruzhok::instance->count, most - 1);
    // Steps away again, so the replacement is not caught as it appears.
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));

    // A little over three seconds, to be past the removal but before the refill.
    runFrames(framesOf(3.1));
    EXPECT_FALSE(shown("/Canvas/Hud/Reward"));
    EXPECT_EQ(static_cast<int>(buddies().size()), most - 1) << "gone after lying three seconds";
    runFrames(framesOf(5));
    EXPECT_EQ(static_cast<int>(buddies().size()), most) << "refilled at the next pass";
}

TEST_F(BuddySurvival, seconds_past_a_minute_carry_into_the_minutes) {
    start();
    TimerMiss& timer = *at<TimerMiss>("/Canvas/Hud/Clock");
    timer.minutes = 0.0f;
    // Five more seconds bring 58 to 63, past the minute.
    timer.second = 58.0f;
    spawnDruzhok::instance->addSCHET();
    EXPECT_FLOAT_EQ(timer.second, 63.0f);
    // Just long enough for one step of the countdown, which turns 0:63 into 1:00; the three
    // seconds over the minute are not kept.
    runFrames(framesOf(1.05));
    EXPECT_FLOAT_EQ(timer.minutes, 1.0f);
    EXPECT_FLOAT_EQ(timer.second, 0.0f);
}

TEST_F(BuddySurvival, the_end_of_the_countdown_ends_the_run_on_the_death_panel) {
    // A saved best below the score of 3 set further down, so the run has something to beat.
    store->setInt(keys::kSurv1, 1);
    start();
    // A catch would change the score and add seconds to the clock, so the player stays out of
    // reach.
    placePlayer(Vec3(24.0f, 0.0f, -24.0f));
    spawnDruzhok::instance->schet = 3;
    TimerMiss& timer = *at<TimerMiss>("/Canvas/Hud/Clock");
    timer.minutes = 0.0f;
    timer.second = 2.0f;
    // Checked on both sides of the end: 1.5 s into a two-second countdown the panel is hidden, and
    // at 2.5 s it is up.
    runFrames(framesOf(1.5));
    EXPECT_FALSE(shown("/DeathPanel"));
    runFrames(framesOf(1.0));
    ASSERT_TRUE(shown("/DeathPanel"));
    EXPECT_FALSE(shown("/Player")) << "the player is taken away";
    EXPECT_EQ(text("/DeathPanel/Score"), "3");
    EXPECT_EQ(text("/DeathPanel/Best"), "3");
    EXPECT_EQ(store->getInt(keys::kSurv1, 0), 3);
    at<Button>("/DeathPanel/Restart")->click();
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "survival_buddy");
}

// The printed text becomes the test's name, such as "saved_5_scored_4". The expected result is not
// in it, so two cases must differ in saved or score to keep their names unique.
struct BestCase {
    int saved, score, kept;
    friend std::ostream& operator<<(std::ostream& o, const BestCase& c) {
        return o << "saved " << c.saved << " scored " << c.score;
    }
};

class BuddyBest : public BuddySurvival, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BuddyBest, is_saved_only_when_beaten) {
    const BestCase& c = GetParam();
    store->setInt(keys::kSurv1, c.saved);
    start();
    spawnDruzhok::instance->schet = c.score;
    // Ends the run directly instead of waiting for the countdown. No frame runs before the checks,
    // so the store and the panel must both be up to date when this returns.
    SurvZhuraManager::instance->death();
    EXPECT_EQ(store->getInt(keys::kSurv1, 0), c.kept);
    EXPECT_EQ(text("/DeathPanel/Best"), std::to_string(c.kept));
}

// One score below the saved best, one equal and one above: 4 and 5 leave 5 in place, 6 replaces
// it.
INSTANTIATE_TEST_SUITE_P(Scores, BuddyBest,
                         ::testing::Values(BestCase{5, 4, 5}, BestCase{5, 5, 5}, BestCase{5, 6, 6}), CaseName());

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// A whole buddy run by touch alone: the survival screen's button, a walk across the yard until the
// countdown runs out, the death panel, and its menu button.
TEST_F(BuddySurvival, a_run_by_touch_from_the_choice_to_the_panel_and_back_to_the_menu) {
    const Status s = loadScene("2");
    ASSERT_TRUE(s) << s.message();
    runFrames(2);
    // A finger's tap on a control, then a frame for what it loads to settle.
    auto tap = [&](const char* path) {
        // A failed assertion leaves only this lambda, not the test, so the scene's name is
        // asserted separately after the tap.
        ASSERT_TRUE(test::tap(world, path)) << path;
        runFrames(1);
    };
    tap("/Canvas/Buddies");
    ASSERT_EQ(world.sceneName(), "survival_buddy");
    runFrames(2);
    const Rect stick = at<UIRect>("/Canvas/Hud/Controls/MoveStick")->screenRect();
    // Four tenths of the stick's height above its centre, which is still inside it: 80 up on a
    // stick 200 high, whose edge is at 100. Finger 1 keeps this touch apart from the taps, which
    // use finger 0.
    world.input().queueTouch(1, TouchPhase::Began, stick.center() + Vec2(0.0f, stick.size().y * 0.4f));
    // The touch is held without further events, so the walk lasts the full eight seconds.
    runFrames(framesOf(8));
    world.input().queueTouch(1, TouchPhase::Ended, stick.center() + Vec2(0.0f, stick.size().y * 0.4f));
    // Waits in one-second steps and stops as soon as the panel shows; the limit of 100 keeps a run
    // that never ends from hanging the test.
    for (int i = 0; i < 100 && !shown("/DeathPanel"); ++i) runFrames(framesOf(1));
    ASSERT_TRUE(shown("/DeathPanel")) << "the countdown ran out";
    // The walk may catch buddies on its way, so the panel is compared with the live score, not a
    // fixed number.
    EXPECT_EQ(text("/DeathPanel/Score"), std::to_string(spawnDruzhok::instance->schet));
    tap("/DeathPanel/Menu");
    EXPECT_EQ(world.sceneName(), "menu");
}

}  // namespace
}  // namespace hs::test
