// Quest countdowns and the timed-wait win timer: the begin time by difficulty, the display, the
// wraps, 0:00 and its death scenes, a doubled countdown, hiding, and the paused game.
#include <gtest/gtest.h>

#include <optional>

#include "characters/random_death.h"
#include "core/saved_keys.h"
#include "quests/timer_miss.h"
#include "tests/quests/quest_world.h"

namespace hs::test {
namespace {

// Writes the same time into the begin fields and the running fields, so the display has one
// possible source value before the countdown starts. The eight death scenes start hidden, so
// whichever is shown later was chosen by the timer. std::to_string gives plain decimals such as
// 2.500000, which are valid JSON numbers.
std::string timerScene(float minutes, float seconds, bool zhura, bool ded) {
    auto num = [](float v) { return std::to_string(v); };
    return R"({"objects": [
    {"name": "Game", "components": [
        {"class": "randomDeath", "death": ["/D0", "/D1", "/D2", "/D3", "/D4", "/D5", "/D6", "/D7"]}]},
    {"name": "D0", "active": false}, {"name": "D1", "active": false},
    {"name": "D2", "active": false}, {"name": "D3", "active": false},
    {"name": "D4", "active": false}, {"name": "D5", "active": false},
    {"name": "D6", "active": false}, {"name": "D7", "active": false},
    {"name": "Min", "components": [{"class": "Text"}]},
    {"name": "Sec", "components": [{"class": "Text"}]},
    {"name": "Timer", "components": [{"class": "TimerMiss", "minutes_txt": "/Min", "second_txt": "/Sec",
        "minutesBegin": )" + num(minutes) + R"(, "secondsBegin": )" + num(seconds) +
           R"(, "minutes": )" + num(minutes) + R"(, "second": )" + num(seconds) +
           R"(, "zhura": )" + (zhura ? "true" : "false") + R"(, "ded": )" + (ded ? "true" : "false") + R"(}]}
    ]})";
}

class Countdown : public GameWorld {
  protected:
    // The difficulty is saved before the scene loads, because the countdown reads it as it starts.
    // An empty sl leaves the key unwritten, which is how the case without a saved difficulty is
    // made.
    void build(std::optional<int> sl, float minutes, float seconds, bool zhura = false, bool ded = false) {
        if (sl) store->setInt(keys::kSl, *sl);
        const Status s = load(timerScene(minutes, seconds, zhura, ded));
        ASSERT_TRUE(s) << s.message();
        timer = at<TimerMiss>("/Timer");
        ASSERT_TRUE(timer);
    }
    // Joins the two texts as the player sees them, so missing or extra zeros count as differences.
    std::string shows() const { return at<Text>("/Min")->text + ":" + at<Text>("/Sec")->text; }
    /// Indices of the death scenes shown.
    std::vector<int> deaths() const {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (obj("/D" + std::to_string(i))->activeSelf()) out.push_back(i);
        return out;
    }
    // Runs whole seconds at 60 frames each, and the countdown falls by one per second.
    void ticks(int n) { runFrames(60 * n); }

    TimerMiss* timer = nullptr;
};

struct BeginCase {
    const char* name;
    std::optional<int> sl;
    float minutes, seconds;
    const char* atStart;    // after the start step
    const char* firstTick;  // one second after timeStart
    // Kept apart from firstTick because text and fields can differ: from 0:65 the text shows 00:64
    // while the fields already hold 1 and 0.
    float minutesAfter, secondsAfter;
};
std::ostream& operator<<(std::ostream& o, const BeginCase& c) { return o << c.name; }

class CountdownBegin : public Countdown, public ::testing::WithParamInterface<BeginCase> {};

// The begin is shown without padding, both at the start step and by timeStart; the leading zeros
// appear with the first tick.
TEST_P(CountdownBegin, the_difficulty_adjusts_the_begin_and_the_first_tick_shows_two_digits) {
    const BeginCase& c = GetParam();
    build(c.sl, c.minutes, c.seconds);
    runFrames(1);  // the start step
    EXPECT_EQ(shows(), c.atStart);
    timer->timeStart();
    EXPECT_EQ(shows(), c.atStart) << "timeStart shows the begin values plainly";
    ticks(1);
    EXPECT_EQ(shows(), c.firstTick);
    EXPECT_EQ(timer->minutes, c.minutesAfter);
    EXPECT_EQ(timer->second, c.secondsAfter);
}

// Difficulties 0 and 1 add ten seconds, 2 adds none, 3 and 4 take five. From 1:00 difficulty 3
// gives 1:-5, and the tick to -6 borrows a minute and sets the seconds to 59, so the overshoot is
// not carried over.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownBegin,
    ::testing::Values(
        BeginCase{"difficulty_0_adds_ten_seconds", 0, 1, 0, "1:10", "01:09", 1, 9},
        BeginCase{"no_saved_difficulty_counts_as_0", std::nullopt, 1, 0, "1:10", "01:09", 1, 9},
        BeginCase{"difficulty_2_keeps_the_begin", 2, 1, 30, "1:30", "01:29", 1, 29},
        BeginCase{"difficulty_3_takes_five_and_wraps_below_0", 3, 1, 0, "1:-5", "00:59", 0, 59},
        BeginCase{"difficulty_4_takes_five", 4, 2, 20, "2:15", "02:14", 2, 14},
        // 0:65 ticks to 0:64, shown, then folded into a minute; what lay above 60 is lost.
        BeginCase{"difficulty_1_past_60_becomes_a_minute", 1, 0, 55, "0:65", "00:64", 1, 0},
        BeginCase{"ten_and_more_take_no_zero", 2, 12, 40, "12:40", "12:39", 12, 39}),
    [](const ::testing::TestParamInfo<BeginCase>& i) { return std::string(i.param.name); });

struct ZeroCase {
    const char* name;
    bool zhura, ded;
    float seconds;
    bool kills;  // some death scene is shown at 0:00
    bool zhurik;
    bool grandfather;
};
std::ostream& operator<<(std::ostream& o, const ZeroCase& c) { return o << c.name; }

class CountdownZero : public Countdown, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(CountdownZero, reaching_0_00_kills_only_with_a_character_set) {
    const ZeroCase& c = GetParam();
    build(2, 0, c.seconds, c.zhura, c.ded);
    runFrames(1);
    timer->timeStart();
    ticks(2);
    const std::vector<int> d = deaths();
    EXPECT_EQ(!d.empty(), c.kills);
    // Any of scenes 0 to 2 will do, since the choice among them is random. Scene 7 stands for the
    // grandfather, and with both flags set one of each must be shown.
    const bool zhurik = std::any_of(d.begin(), d.end(), [](int i) { return i >= 0 && i <= 2; });
    const bool grandfather = std::find(d.begin(), d.end(), 7) != d.end();
    EXPECT_EQ(zhurik, c.zhurik);
    EXPECT_EQ(grandfather, c.grandfather);
    EXPECT_EQ(std::find(d.begin(), d.end(), 3), d.end()) << "no caller chooses scene 3";
    // It runs on into negative minutes.
    ticks(1);
    // From 0:02 the third tick goes below 0:00 and borrows a minute that is not there, which
    // leaves minutes at -1.
    EXPECT_EQ(timer->minutes, c.seconds == 2.0f ? -1.0f : timer->minutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownZero,
    ::testing::Values(ZeroCase{"neither", false, false, 2, false, false, false},
                      ZeroCase{"zhurik", true, false, 2, true, true, false},
                      ZeroCase{"grandfather", false, true, 2, true, false, true},
                      ZeroCase{"both_in_that_order", true, true, 2, true, true, true},
                      ZeroCase{"a_fractional_second_never_hits_0_00", true, true, 2.5f, false, false, false}),
    [](const ::testing::TestParamInfo<ZeroCase>& i) { return std::string(i.param.name); });

// From 0:01 the first tick gives 0:00 and the second -1 minutes and 59 seconds. The zero goes in
// front of a number below ten, and -1 is below ten, so the text reads 0-1.
TEST_F(Countdown, past_0_00_it_runs_on_into_negative_minutes_with_a_zero_in_front) {
    build(2, 0, 1);
    runFrames(1);
    timer->timeStart();
    ticks(2);
    EXPECT_EQ(shows(), "0-1:59");
}

// timeStart does not cancel the ticking that is already under way. After the second call two
// tickers share the fields, so five seconds take ten off 1:00.
TEST_F(Countdown, a_second_time_start_resets_it_and_makes_it_fall_twice_as_fast) {
    build(2, 1, 0);
    runFrames(1);
    timer->timeStart();
    ticks(10);
    EXPECT_EQ(shows(), "00:50");
    timer->timeStart();
    EXPECT_EQ(shows(), "1:0");
    ticks(5);
    EXPECT_EQ(shows(), "00:50");
}

// Hiding the object ends its ticking, and showing it does not start it again; only the first three
// ticks count, so 1:00 stays at 0:57.
TEST_F(Countdown, a_hidden_countdown_stops_and_never_resumes_when_shown_again) {
    build(2, 1, 0);
    runFrames(1);
    timer->timeStart();
    ticks(3);
    obj("/Timer")->setActive(false);
    ticks(5);
    obj("/Timer")->setActive(true);
    ticks(5);
    EXPECT_EQ(shows(), "00:57");
}

// The copy takes over the shared pointer when it is created, so code that goes through instance
// then reaches the copy and not the first timer.
TEST_F(Countdown, the_newest_countdown_is_the_instance) {
    build(2, 1, 0);
    Object* second = world.instantiate(*obj("/Timer"));
    EXPECT_EQ(TimerMiss::instance.get(), second->getComponent<TimerMiss>());
}

// The timers of every quest that has one, frozen by a paused game.
class PausedQuests : public QuestWorld {};

TEST_F(PausedQuests, time_scale_0_freezes_every_countdown_and_the_win_timer) {
    start(R"("questProgram": [0, 3, 2, 4, 6, 1, 5])");
    // Plays the first two entries: quest 0 with its countdown, then quest 3 with its win timer.
    // Each is started at normal speed and then frozen for thirty seconds of frames.
    for (int k = 0; k < 2; ++k) {
        enterOfferedTrigger();
        world.setTimeScale(0.0f);
        runFrames(60 * 30);
        world.setTimeScale(1.0f);
        if (k == 0) {
            EXPECT_EQ(at<TimerMiss>("/Quests/Q0")->minutes, 1.0f);
            EXPECT_EQ(at<TimerMiss>("/Quests/Q0")->second, 0.0f);
            qm().finishQuest();
        }
    }
    // The one point comes from finishing quest 0. Had the wait's timer run during the pause, it
    // would have won long before this check.
    EXPECT_EQ(gc().score, 1) << "the wait's 5 s have not passed";
    // With time running again the wait needs its full five seconds, and the extra frame makes sure
    // that the timer has fired.
    runFrames(60 * 5 + 1);
    EXPECT_EQ(gc().score, 2);
}

}  // namespace
}  // namespace hs::test
