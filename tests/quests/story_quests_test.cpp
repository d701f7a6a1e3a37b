// Every quest of the story, won from its offer through input events only: the player walks into
// the start trigger and plays with the keys, the mouse and the on-screen controls.
#include <gtest/gtest.h>

#include "platform/ui/ui_rect.h"
#include "platform/world3d/colliders.h"
#include "quests/grass_manager.h"
#include "quests/kolesa_schet.h"
#include "quests/quest1_poly.h"
#include "quests/schet_kills.h"
#include "quests/shooting_script.h"
#include "quests/timer_miss.h"
#include "tests/quests/story_quests.h"

namespace hs::test {
namespace {

TEST_F(StoryQuests, the_floor_is_won_by_mopping_its_ten_spots) {
    startWith(QuestManager::kFloor);
    placeAt(Vec3(0, 0, 1));
    ASSERT_TRUE(walkTo(Vec3(0, 0, 6.5f)));  // through the door
    ASSERT_TRUE(walkTo(Vec3(3, 0, 8.5f), 0.6f));
    ASSERT_TRUE(gc().questProcess) << "the start trigger started the quest";
    EXPECT_TRUE(shown("/Player/Mop"));
    EXPECT_TRUE(shown("/Quests/Q0/Hud"));
    // The ten spots are covered in two lanes across the room, at z 7.2 and then 9.6, each between
    // x 3.8 and -3.8. After the first lane at least five must be counted.
    ASSERT_TRUE(walkTo(Vec3(3.8f, 0, 7.2f)));
    ASSERT_TRUE(walkTo(Vec3(-3.8f, 0, 7.2f)));
    EXPECT_GE(Quest1Poly::instance->count1, 5);
    ASSERT_TRUE(walkTo(Vec3(-3.8f, 0, 9.6f)));
    // The result is not asserted, because the last spot can be mopped before the end of the lane
    // is reached. The score below decides.
    walkTo(Vec3(3.8f, 0, 9.6f));
    ASSERT_TRUE(runUntilScore(1, 1.0f));
    expectWon(0, "/Quests/Q0");
    EXPECT_FALSE(shown("/Player/Mop"));
    // The counter is back at 0 once the quest is won, so a later round begins afresh.
    EXPECT_EQ(Quest1Poly::instance->count1, 0);
}

TEST_F(StoryQuests, the_wheels_are_won_by_scrubbing_the_four_dirty_wheels_of_the_cart) {
    startWith(QuestManager::kWheels);
    placeAt(Vec3(-17, 0, -10));
    ASSERT_TRUE(walkTo(Vec3(-21, 0, -10), 0.6f));
    ASSERT_TRUE(gc().questProcess);
    EXPECT_TRUE(shown("/Player/Scrub"));
    // Each wheel: stand off it, face the cart, lean the brush in and step back.
    struct Side {
        float x, yaw;
    };
    // A failed ASSERT inside the lambda ends only that one scrub, and the test goes on to the next
    // wheel. The two sides face each other: yaw -90 looks towards -X from the near side, and 90
    // looks towards +X from the far side.
    auto scrub = [&](Side side, float z) {
        ASSERT_TRUE(walkTo(Vec3(side.x, 0, z), 0.2f));
        turnTo(side.yaw);
        press(Key::W, 40);
        press(Key::S, 20);
    };
    scrub({-21.8f, -90}, -10.8f);
    scrub({-21.8f, -90}, -9.2f);
    EXPECT_EQ(kolesaSchet::instance->count, 2);
    // The way to the far side leads around the end of the cart at z -12.8, since a straight walk
    // would run into it.
    ASSERT_TRUE(walkTo(Vec3(-21.8f, 0, -12.8f)));
    ASSERT_TRUE(walkTo(Vec3(-26.2f, 0, -12.8f)));
    scrub({-26.2f, 90}, -10.8f);
    scrub({-26.2f, 90}, -9.2f);
    ASSERT_TRUE(runUntilScore(1, 1.0f));
    expectWon(6, "/Quests/Q6");
    EXPECT_FALSE(shown("/Player/Scrub"));
}

TEST_F(StoryQuests, the_lawn_is_won_by_painting_its_56_patches) {
    startWith(QuestManager::kGrass);
    ASSERT_EQ(GrassManager::instance->grassobj.size(), 56u);
    placeAt(Vec3(6.5f, 0, -27));
    ASSERT_TRUE(walkTo(Vec3(10.5f, 0, -27), 0.6f));
    ASSERT_TRUE(gc().questProcess);
    EXPECT_TRUE(shown("/Player/Brush"));
    for (int row = 0; row < 7; ++row) {
        // Rows lie 1.3 apart, from z -34 for row 0 to z -26.2 for row 6.
        const float z = -34.0f + 1.3f * static_cast<float>(row);
        // Even rows are painted towards +X and odd rows back again, so each row starts near the
        // end of the one before and little walking is wasted.
        const bool east = row % 2 == 0;
        ASSERT_TRUE(walkTo(Vec3(east ? 12.4f : 24.8f, 0, z), 0.2f)) << "row " << row;
        // Only the start of a row is asserted. In the final row the last patch may win the quest
        // before the player arrives, so the end is left to the score check.
        walkTo(Vec3(east ? 24.8f : 12.4f, 0, z), 0.2f);
    }
    ASSERT_TRUE(runUntilScore(1, 1.0f)) << GrassManager::instance->grassCount << " painted";
    expectWon(4, "/Quests/Q4");
    EXPECT_FALSE(shown("/Player/Brush"));
    EXPECT_EQ(GrassManager::instance->grassCount, 0);
}

TEST_F(StoryQuests, the_checkpoint_run_is_won_at_its_fourth_checkpoint) {
    startWith(QuestManager::kCheckpoints);
    placeAt(Vec3(12, 0, 39));
    ASSERT_TRUE(walkTo(Vec3(12, 0, 44), 0.6f));
    ASSERT_TRUE(gc().questProcess);
    const Vec3 route[] = {Vec3(20, 0, 52), Vec3(28, 0, 66), Vec3(12, 0, 74), Vec3(4, 0, 60)};
    for (int i = 0; i < 4; ++i) {
        // The checkpoint must be visible before the walk to it, which proves that the earlier ones
        // were taken in order.
        ASSERT_TRUE(shown("/Quests/Q2/C" + std::to_string(i))) << i;
        walkTo(route[i], 0.8f);
    }
    ASSERT_TRUE(runUntilScore(1, 1.0f));
    expectWon(2, "/Quests/Q2");
}

TEST_F(StoryQuests, the_timed_wait_is_won_when_its_timer_runs_out) {
    startWith(QuestManager::kWait);
    // The position is read from the loaded scene because this trigger is placed by a draw. A fixed
    // point, as in the other quests, would miss it for some draws.
    const Vec3 start = obj("/QuestStarts/S3")->transform().position();
    placeAt(start + Vec3(-5, 0, 0));
    ASSERT_TRUE(walkTo(start, 0.6f));
    ASSERT_TRUE(gc().questProcess);
    // After 19 seconds the wait must still be running, and it must end within the next two, so the
    // test pins the timer from both sides.
    runFrames(60 * 19);
    EXPECT_EQ(gc().score, 0);
    ASSERT_TRUE(runUntilScore(1, 2.0f));
    expectWon(3, "/Quests/Q3");
}

TEST_F(StoryQuests, the_range_is_won_by_seven_hits_with_eight_bullets) {
    startWith(QuestManager::kShooting);
    placeAt(Vec3(-11, 0, 58));
    ASSERT_TRUE(walkTo(Vec3(-16, 0, 58), 0.5f));
    ASSERT_TRUE(gc().questProcess);
    ASSERT_TRUE(shown("/Player/CameraTarget/Pistol/Held/Hud/Fire"));
    auto* pistol = ShootingScript::instance.get();
    EXPECT_EQ(pistol->ammo, 8);
    for (int i = 0; i < 7; ++i) {
        face(obj("/QuestProps/Range/T" + std::to_string(i))->transform().position());
        press(Key::R, 2);  // the fire button's key
        // 40 frames outlast the pistol's fire interval, so the next press is not swallowed, and
        // they give the bullet time to arrive before the view turns away.
        runFrames(40);
        // One press costs one bullet: 7 are left after the first target (i = 0) and 1 after the
        // last (i = 6).
        EXPECT_EQ(pistol->ammo, 7 - i);
    }
    ASSERT_TRUE(runUntilScore(1, 1.0f)) << SchetKills::instance->kills << " hits";
    expectWon(5, "/Player/CameraTarget/Pistol/Held");
    EXPECT_EQ(pistol->ammo, 1) << "the eighth bullet is spare";
}

TEST_F(StoryQuests, a_trigger_pulled_on_the_empty_pistol_starts_death_scene_0_and_fires_nothing) {
    startWith(QuestManager::kShooting);
    placeAt(Vec3(-11, 0, 58));
    ASSERT_TRUE(walkTo(Vec3(-16, 0, 58), 0.5f));
    turnTo(90);  // away from the targets
    // The tap point comes from the button's rectangle on the screen, so the test still hits the
    // button if the layout moves it.
    const Vec2 fire = at<UIRect>("/Player/CameraTarget/Pistol/Held/Hud/Fire")->screenRect().center();
    for (int i = 0; i < 8; ++i) {
        world.input().queueTouch(1, TouchPhase::Began, fire);
        runFrames(2);
        world.input().queueTouch(1, TouchPhase::Ended, fire);
        // The pause between taps lets the fire interval pass, so that each of the eight taps
        // fires.
        runFrames(30);
    }
    ASSERT_EQ(ShootingScript::instance->ammo, 0);
    std::vector<Object*> bullets;
    world.findAllWithTag("bullet", bullets);
    const size_t fired = bullets.size();
    // With the player turned away from the targets, no bullet is used up by a hit and all eight
    // still exist. That makes the count a firm baseline for the pull that follows.
    EXPECT_EQ(fired, 8u);
    world.input().queueTouch(1, TouchPhase::Began, fire);
    runFrames(2);
    EXPECT_TRUE(shown("/Deaths/Death0"));
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(shown("/Deaths/Death" + std::to_string(i))) << i;
    // The vector still holds the first eight results, so the comparison relies on the search
    // replacing them rather than adding to them.
    world.findAllWithTag("bullet", bullets);
    EXPECT_EQ(bullets.size(), fired);
    EXPECT_EQ(gc().score, 0);
}

// Which alternative game the tap quest draws follows the seed; one seed for each.
struct TapCase {
    const char* name;
    uint64_t seed;
    const char* panel;  // the first stage's panel
    // True if the first stage leads on to a second one, shown on PanelA2.
    bool chained;
};
// Lets the test framework print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& o, const TapCase& c) { return o << c.name; }

class StoryTapGame : public StoryQuests, public ::testing::WithParamInterface<TapCase> {};

TEST_P(StoryTapGame, the_tap_game_is_won_by_tapping_through_its_stages) {
    const TapCase& c = GetParam();
    // The seed has to be set before the story loads, so that every draw from the load onwards
    // follows it. An added or removed draw ahead of the quest's own can change which game a seed
    // gives.
    random.seed(c.seed);
    startWith(QuestManager::kTap);
    placeAt(Vec3(-12, 0, 23));
    ASSERT_TRUE(walkTo(Vec3(-12, 0, 28), 0.6f));
    ASSERT_TRUE(gc().questProcess);
    EXPECT_FALSE(shown("/Canvas/Hud/Controls")) << "played without the controller";
    ASSERT_TRUE(shown(std::string("/Quests/Q1/Hud/") + c.panel));
    bool sawSecondStage = false;
    // The cap keeps a game that never finishes from hanging the test. A press takes two frames, so
    // 400 taps are about 13 seconds of play.
    for (int tap = 0; tap < 400 && gc().score == 0; ++tap) {
        press(Key::Q);  // the tap button's key
        // The second panel is visible only for part of the game, so a sighting is kept once made.
        // The check after the loop works both ways: a game of one stage must never show it.
        sawSecondStage |= shown("/Quests/Q1/Hud/PanelA2");
    }
    EXPECT_EQ(sawSecondStage, c.chained);
    ASSERT_TRUE(runUntilScore(1, 2.5f));
    expectWon(1, "/Quests/Q1");
}

INSTANTIATE_TEST_SUITE_P(
    Alternatives, StoryTapGame,
    ::testing::Values(TapCase{"two_chained_stages", 3, "PanelA1", true},
                      TapCase{"one_stage", 2, "PanelB", false}),
    [](const ::testing::TestParamInfo<TapCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Every countdown and the win timer of the story stand still while the game is paused.
struct PauseCase {
    const char* name;
    int quest;
    // Where the player is put down, and the trigger walked to from there. The row of the timed
    // wait leaves both at zero, because the test takes them from the scene.
    Vec3 approach, trigger;
    const char* countdown;  // object of its countdown; none for the timed wait
};
std::ostream& operator<<(std::ostream& o, const PauseCase& c) { return o << c.name; }

class StoryPause : public StoryQuests, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(StoryPause, time_scale_0_freezes_the_quests_countdown_and_its_win_timer) {
    const PauseCase& c = GetParam();
    // The tap row reads its countdown from PanelA1, which belongs to the game of two stages, so
    // the seed must draw that one.
    random.seed(3);  // the tap quest draws its game of two stages
    startWith(c.quest);
    // The timed wait's trigger stands where its draw put it.
    const Vec3 trigger = c.quest == QuestManager::kWait ? obj("/QuestStarts/S3")->transform().position() : c.trigger;
    placeAt(c.quest == QuestManager::kWait ? trigger + Vec3(-5, 0, 0) : c.approach);
    ASSERT_TRUE(walkTo(trigger, 0.6f));
    ASSERT_TRUE(gc().questProcess);
    // Null for the timed wait, which has no countdown object; the checks on `t` are skipped there
    // and the score is checked instead.
    TimerMiss* t = c.countdown ? at<TimerMiss>(c.countdown) : nullptr;
    // Taken with the quest already running and right before the pause. The values are compared
    // exactly afterwards, since a frozen countdown must not change at all.
    const float minutes = t ? t->minutes : 0.0f, seconds = t ? t->second : 0.0f;
    world.setTimeScale(0.0f);
    // 40 seconds of frames are about twice the length of the timed wait, so a win timer that
    // ignored the pause would have scored by now.
    runFrames(60 * 40);
    if (t) {
        EXPECT_EQ(t->minutes, minutes);
        EXPECT_EQ(t->second, seconds);
    }
    EXPECT_EQ(gc().score, 0) << "the wait is not won while paused";
    world.setTimeScale(1.0f);
    runFrames(60 * 2);
    if (t) {
        EXPECT_NE(t->second, seconds) << "it ticks again";
    }
    if (c.quest == QuestManager::kWait) {
        // The two seconds above and these 20 cover the whole wait, which shows that the pause
        // delayed the win and did not cancel it.
        EXPECT_TRUE(runUntilScore(1, 20.0f));
    }
}

// The shooting quest, number 5, has no row. The names end up in the test names, so they must
// differ from each other and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachTimedQuest, StoryPause,
    ::testing::Values(
        PauseCase{"floor", 0, Vec3(3, 0, 12.5f), Vec3(3, 0, 8.5f), "/Quests/Q0"},
        PauseCase{"tap", 1, Vec3(-12, 0, 23), Vec3(-12, 0, 28), "/Quests/Q1/Hud/PanelA1"},
        PauseCase{"checkpoints", 2, Vec3(12, 0, 39), Vec3(12, 0, 44), "/Quests/Q2"},
        PauseCase{"wait", 3, Vec3(0), Vec3(0), nullptr},
        PauseCase{"grass", 4, Vec3(6.5f, 0, -27), Vec3(10.5f, 0, -27), "/Quests/Q4"},
        PauseCase{"wheels", 6, Vec3(-17, 0, -10), Vec3(-21, 0, -10), "/Quests/Q6"}),
    [](const ::testing::TestParamInfo<PauseCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hs::test
