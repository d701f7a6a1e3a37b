/*
 * Runs the game clock over simulated seconds and checks its display, its result screen and the
 * record it keeps per difficulty. In the first frame the clock reads the difficulty and appends it
 * to its key prefixes to load the record, so the store must be filled before that. Each later
 * second adds one to the time, or hides the clock while stop is set. finishGame then compares the
 * time with the record read at start, fills the result panels and writes the store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "core/saved_keys.h"
#include "core/timer_game.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// The clock with its display, the result screen's panels and texts, and a label per difficulty.
std::string clockScene(int minutes, int second, bool stop = false) {
    // The CanvasGroup starts at alpha 0.5 and the display at 00, values that a tick has to
    // overwrite, so a test can see whether one took place. The result panels and labels start
    // inactive for the same reason.
    return R"({"objects": [
        {"name": "Clock", "components": [
            {"class": "CanvasGroup", "alpha": 0.5},
            {"class": "timerGame", "canv": "/Clock", "minutes": )" +
           std::to_string(minutes) + R"(, "second": )" + std::to_string(second) + R"(, "stop": )" +
           (stop ? "true" : "false") + R"(,
             "minSave": "recmin", "secSave": "recsec",
             "minutes_txt": "/Clock/Min", "second_txt": "/Clock/Sec",
             "minutesEnd_txt": "/Result/Current/Min", "secondEnd_txt": "/Result/Current/Sec",
             "minutes_record": "/Result/Record/Min", "second_record": "/Result/Record/Sec",
             "recordObj": "/Result/Record", "currObj": "/Result/Current",
             "slText": ["/Result/Sl0", "/Result/Sl1", "/Result/Sl2", "/Result/Sl3",
                         "/Result/Sl4"]}],
         "children": [
            {"name": "Min", "components": [{"class": "Text", "text": "00"}]},
            {"name": "Sec", "components": [{"class": "Text", "text": "00"}]}]},
        {"name": "Result", "children": [
            {"name": "Current", "active": false, "children": [
                {"name": "Min", "components": [{"class": "Text"}]},
                {"name": "Sec", "components": [{"class": "Text"}]}]},
            {"name": "Record", "active": false, "children": [
                {"name": "Min", "components": [{"class": "Text"}]},
                {"name": "Sec", "components": [{"class": "Text"}]}]},
            {"name": "Sl0", "active": false}, {"name": "Sl1", "active": false},
            {"name": "Sl2", "active": false}, {"name": "Sl3", "active": false},
            {"name": "Sl4", "active": false}]}
    ]})";
}

class ClockTest : public GameWorld {
  protected:
    void build(int minutes, int second, bool stop = false) {
        ASSERT_TRUE(load(clockScene(minutes, second, stop)));
        clock = at<timerGame>("/Clock");
        ASSERT_TRUE(clock);
    }
    // Sets the clock going and lets it reach the time by its own last tick, so that the running
    // display shows it.
    void finishAt(int minutes, int second) {
        // Starts one second early so that the last tick writes the display: for 4:00 the total is
        // 239, the clock is built at 3:59 and one tick carries it over. The time must be at least
        // 0:01, as 0:00 would give a total of -1.
        const int total = minutes * 60 + second - 1;
        build(total / 60, total % 60);
        runFrames(framesFor(1));
        ASSERT_EQ(clock->minutes, minutes);
        ASSERT_EQ(clock->second, second);
        clock->finishGame();
    }
    std::string text(const char* path) const { return at<Text>(path)->text; }

    timerGame* clock = nullptr;
};

TEST_F(ClockTest, is_the_single_instance_and_reads_its_record_keys_for_the_saved_difficulty) {
    store->setInt(keys::kSl, 3);
    store->setInt("recmin3", 4);
    store->setInt("recsec3", 12);
    // A record under the default difficulty, which must not be picked up while 3 is saved.
    store->setInt("recmin2", 9);
    build(0, 0);
    EXPECT_EQ(timerGame::instance.get(), clock);
    runFrames(1);
    EXPECT_EQ(clock->sl, 3);
    EXPECT_EQ(clock->minSave, "recmin3");
    EXPECT_EQ(clock->secSave, "recsec3");
    EXPECT_EQ(clock->recmin, 4);
    EXPECT_EQ(clock->recsec, 12);
}

TEST_F(ClockTest, with_no_saved_difficulty_it_counts_as_difficulty_2) {
    build(0, 0);
    runFrames(1);
    EXPECT_EQ(clock->sl, 2);
    EXPECT_EQ(clock->minSave, "recmin2");
}

TEST_F(ClockTest, a_new_clock_has_prefixes_that_the_achievements_screen_does_not_read) {
    // Built outside a scene to show the class's own prefixes; clockScene replaces them with recmin
    // and recsec.
    timerGame fresh;
    EXPECT_EQ(fresh.minSave, "recminKeys");
    EXPECT_EQ(fresh.secSave, "recsecKeys");
}

struct TickCase {
    int minutes, second, ticks;
    const char* minText;
    const char* secText;
    friend std::ostream& operator<<(std::ostream& o, const TickCase& c) {
        return o << c.minutes << ":" << c.second << " + " << c.ticks << " s";
    }
};

class ClockTicks : public ClockTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(ClockTicks, ticks_once_a_second_showing_two_digits_at_least) {
    const TickCase& c = GetParam();
    build(c.minutes, c.second);
    runFrames(framesFor(c.ticks));
    EXPECT_EQ(text("/Clock/Min"), c.minText);
    EXPECT_EQ(text("/Clock/Sec"), c.secText);
    EXPECT_EQ(at<CanvasGroup>("/Clock")->alpha, 1.0f);
}

// Seconds carry into minutes at 60, so 0:58 plus two ticks gives 01:00. Minutes do not roll over
// into hours: 124:59 goes on to 125:00 and is shown in three digits.
INSTANTIATE_TEST_SUITE_P(Times, ClockTicks,
                         ::testing::Values(TickCase{0, 0, 7, "00", "07"},
                                           TickCase{0, 58, 1, "00", "59"},
                                           TickCase{0, 58, 2, "01", "00"},
                                           TickCase{9, 59, 1, "10", "00"},
                                           TickCase{124, 59, 1, "125", "00"}),
                         CaseName());

TEST_F(ClockTest, a_stopped_clock_hides_and_keeps_its_time_then_runs_on_from_there) {
    build(1, 10, true);
    runFrames(framesFor(3));
    EXPECT_EQ(at<CanvasGroup>("/Clock")->alpha, 0.0f);
    EXPECT_EQ(clock->minutes, 1);
    EXPECT_EQ(clock->second, 10);
    EXPECT_EQ(text("/Clock/Sec"), "00") << "the display is left as it was";
    // The one-second loop keeps running while stop is set, so clearing the flag is enough: the
    // next tick goes from 1:10 to 1:11, leaving out the seconds spent stopped.
    clock->stop = false;
    runFrames(60);
    EXPECT_EQ(at<CanvasGroup>("/Clock")->alpha, 1.0f);
    EXPECT_EQ(text("/Clock/Min"), "01");
    EXPECT_EQ(text("/Clock/Sec"), "11");
}

TEST_F(ClockTest, finishing_shows_the_result_screen_and_marks_the_difficulty_finished) {
    store->setInt(keys::kSl, 1);
    finishAt(3, 5);
    EXPECT_EQ(store->getInt("slzh1"), 1);
    // Only the difficulty being played is marked; 2 is what would be used with nothing saved.
    EXPECT_FALSE(store->hasKey("slzh2"));
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(obj("/Result/Sl" + std::to_string(d))->activeSelf(), d == 1) << d;
    EXPECT_TRUE(obj("/Result/Record")->activeSelf());
    EXPECT_TRUE(obj("/Result/Current")->activeSelf());
    // The current time is written without padding, unlike the two-digit display and record.
    EXPECT_EQ(text("/Result/Current/Min"), "3");
    EXPECT_EQ(text("/Result/Current/Sec"), "5");
    EXPECT_TRUE(clock->stop);
    runFrames(60);
    EXPECT_EQ(at<CanvasGroup>("/Clock")->alpha, 0.0f) << "the clock hides at its next tick";
    EXPECT_EQ(clock->second, 5);
}

TEST_F(ClockTest, a_difficulty_out_of_the_label_range_still_finishes) {
    store->setInt(keys::kSl, 7);
    // There are five labels, 0 to 4, so 7 has none to show, yet the time is saved under keys
    // ending in 7.
    finishAt(0, 30);
    EXPECT_EQ(store->getInt("slzh7"), 1);
    EXPECT_EQ(store->getInt("recmin7"), 0);
    EXPECT_EQ(store->getInt("recsec7"), 30);
    for (int d = 0; d < 5; ++d) EXPECT_FALSE(obj("/Result/Sl" + std::to_string(d))->activeSelf());
}

struct RecordCase {
    // Empty leaves both keys unset; the pair holds minutes, then seconds.
    std::optional<std::pair<int, int>> saved;
    int minutes, second;
    const char* recordMin;
    const char* recordSec;
    int storedMin, storedSec;
    friend std::ostream& operator<<(std::ostream& o, const RecordCase& c) {
        if (c.saved)
            o << "record " << c.saved->first << ":" << c.saved->second;
        else
            o << "no record";
        return o << ", finished at " << c.minutes << ":" << c.second;
    }
};

class Records : public ClockTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Records, a_time_no_worse_than_the_record_becomes_the_record) {
    const RecordCase& c = GetParam();
    if (c.saved) {
        // Stored ahead of finishAt, which builds the clock and runs the frame that reads the
        // record.
        store->setInt("recmin2", c.saved->first);
        store->setInt("recsec2", c.saved->second);
    }
    finishAt(c.minutes, c.second);
    EXPECT_EQ(text("/Result/Record/Min"), c.recordMin);
    EXPECT_EQ(text("/Result/Record/Sec"), c.recordSec);
    EXPECT_EQ(store->getInt("recmin2"), c.storedMin);
    EXPECT_EQ(store->getInt("recsec2"), c.storedSec);
}

// Minutes decide before seconds: 2:59 beats 3:05, and 4:00 does not. The values compare as
// numbers, so 125:00 loses to 12:07. A record of 0:40 still counts although its minutes are 0.
INSTANTIATE_TEST_SUITE_P(Cases, Records,
                         ::testing::Values(RecordCase{std::nullopt, 3, 5, "03", "05", 3, 5},
                                           // A stored 0:00 is no record at all.
                                           RecordCase{std::pair{0, 0}, 3, 5, "03", "05", 3, 5},
                                           // An equal time counts as a new record.
                                           RecordCase{std::pair{3, 5}, 3, 5, "03", "05", 3, 5},
                                           RecordCase{std::pair{3, 5}, 3, 6, "03", "05", 3, 5},
                                           RecordCase{std::pair{3, 5}, 2, 59, "02", "59", 2, 59},
                                           RecordCase{std::pair{3, 5}, 3, 4, "03", "04", 3, 4},
                                           RecordCase{std::pair{3, 5}, 4, 0, "03", "05", 3, 5},
                                           RecordCase{std::pair{12, 7}, 125, 0, "12", "07", 12, 7},
                                           RecordCase{std::pair{0, 40}, 0, 41, "00", "40", 0, 40}),
                         CaseName());

// An equal time and a kept record look alike on screen when the display is current; a display
// that has not ticked yet (the scene's own texts) tells which branch was taken.
TEST_F(ClockTest, an_equal_time_is_a_new_record_that_takes_the_running_display) {
    store->setInt("recmin2", 3);
    store->setInt("recsec2", 5);
    build(3, 5);
    // This frame runs the start code but comes before the first tick, so the display still reads
    // 00:00 while the clock stands at 3:05.
    runFrames(1);
    clock->finishGame();
    // A new record copies the texts of the display; the kept record would have read 03 and 05.
    EXPECT_EQ(text("/Result/Record/Min"), "00");
    EXPECT_EQ(text("/Result/Record/Sec"), "00");
}

TEST_F(ClockTest, a_worse_time_shows_the_kept_record_in_two_digits) {
    store->setInt("recmin2", 3);
    store->setInt("recsec2", 4);
    build(3, 5);
    runFrames(1);
    clock->finishGame();
    // Here 3:05 loses to 3:04, so the texts are made from the record's numbers and padded,
    // whatever the display says.
    EXPECT_EQ(text("/Result/Record/Min"), "03");
    EXPECT_EQ(text("/Result/Record/Sec"), "04");
}

TEST_F(ClockTest, finishing_again_compares_with_the_record_read_at_start) {
    finishAt(3, 5);
    ASSERT_EQ(store->getInt("recsec2"), 5);
    // 3:20 is worse than the 3:05 just saved, but the clock still holds "no record" from start.
    clock->minutes = 3;
    clock->second = 20;
    clock->finishGame();
    EXPECT_EQ(store->getInt("recmin2"), 3);
    EXPECT_EQ(store->getInt("recsec2"), 20);
    // finishGame writes the store but leaves these two fields as the start code set them.
    EXPECT_EQ(clock->recmin, 0);
    EXPECT_EQ(clock->recsec, 0);
}

TEST_F(ClockTest, time_scale_0_freezes_the_clock) {
    build(0, 0);
    runFrames(framesFor(2));
    world.setTimeScale(0.0f);
    // Thirty seconds of frames pass with no tick, and they are not caught up later: one second
    // after the scale returns to 1 the clock reads 3.
    runFrames(60 * 30);
    EXPECT_EQ(clock->second, 2);
    world.setTimeScale(1.0f);
    runFrames(60);
    EXPECT_EQ(clock->second, 3);
}

}  // namespace
}  // namespace hs::test
