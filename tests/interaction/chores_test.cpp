// The household chores besides cooking in a small scene with the hand inventory: the chopping
// block, the well, the poison spot, the potato bucket, the delivery, Ruzita and a berry bush.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/game_controller.h"
#include "interaction/genalet_interact.h"
#include "interaction/inventory_script.h"
#include "interaction/kolodec_interact.h"
#include "interaction/kust_drop.h"
#include "interaction/otrav_interact.h"
#include "interaction/potato_interact.h"
#include "interaction/rubka_drov.h"
#include "interaction/ruzita_interact.h"
#include "platform/audio/audio_source.h"
#include "platform/services/log.h"
#include "platform/world3d/colliders.h"
#include "tests/interaction/interaction_scene.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// The object starts inactive, so a hint counts as shown only once a station has switched it on.
// The name goes into the JSON unescaped and must hold no quotes or backslashes.
std::string hint(const char* name) {
    return std::string(R"({"name": ")").append(name).append(R"(", "active": false, "components": [{"class": "Text"}]})");
}

// Every station with its hints, templates and shown objects; `stations` replaces the stations'
// own entries (for the scenes whose references are missing).
std::string choresScene(const std::string& stations) {
    // The stations text is appended last, straight after a comma, so it must begin with an object
    // and must not be empty. The Log and Berry templates carry the tags that copies() counts, yet
    // the tests expect 0 before any work is done: their inactive parent Protos keeps them out of
    // the count. The GameController is disabled, but the tests still reach it through its instance
    // to set flags.
    return interactionScene(
        R"({"name": "Game", "components": [{"class": "GameController", "enabled": false}]},
        {"name": "Hints", "children": [)" +
        hint("Chop") + ", " + hint("Well") + ", " + hint("Poison") + ", " + hint("Potato") + ", " +
        hint("Nothing") + ", " + hint("Nothing2") + ", " + hint("NotYet") + ", " + hint("NoMore") + R"(]},
        {"name": "Protos", "active": false, "children": [
            {"name": "Log", "tag": "poleno"}, {"name": "Berry", "tag": "berry"}]},
        {"name": "Spots", "children": [{"name": "A", "position": [5, 0, 5]}, {"name": "B", "position": [6, 0, 5]},
            {"name": "C", "position": [7, 0, 5]}, {"name": "D", "position": [8, 0, 5]}]},
        {"name": "Shown", "children": [
            {"name": "KettleUp", "active": false}, {"name": "Kettle"}, {"name": "Poisoned", "active": false},
            {"name": "Jar"}, {"name": "Swing", "active": false}, {"name": "Finish", "active": false},
            {"name": "Txt0", "components": [{"class": "Text"}]}, {"name": "Txt1", "components": [{"class": "Text"}]},
            {"name": "Txt2", "components": [{"class": "Text"}]}, {"name": "Txt3", "components": [{"class": "Text"}]},
            {"name": "Ok0", "active": false}, {"name": "Ok1", "active": false}, {"name": "Ok2", "active": false},
            {"name": "Ok3", "active": false},
            {"name": "Berry0"}, {"name": "Berry1"}, {"name": "Berry2"}, {"name": "Berry3"}]},
        {"name": "Talk", "components": [{"class": "AudioSource", "clip": "click"}]},
        {"name": "Shake", "components": [{"class": "AudioSource", "clip": "click"}]},
        )" + stations);
}

// The fragment stops inside the components array, after a comma. Each station adds its own script
// there and closes the array and the object itself with "]}".
const std::string kStationBody =
    R"("tag": "Interactive", "components": [{"class": "BoxCollider", "size": [1, 1, 1]}, {"class": "Animator"},
       {"class": "AudioSource", "clip": "click"}, {"class": "Outline"}, )";

// This is joined from kStationBody when the program starts, and constants in one file are
// initialised in the order they are written, so it must stay below kStationBody. Several stations
// name themselves as their own animator, which is why the tests read the animation state from the
// station's path. Gena's counts [3, 1, 1, 1] are the demands that the delivery test works through.
const std::string kStations =
    R"({"name": "Block", )" + kStationBody + R"({"class": "RubkaDrov", "anim": "/Block", "poleno": "/Protos/Log",
        "spawnPoints": ["/Spots/A", "/Spots/B"], "podskazkaText": "/Hints/Chop"}]},
    {"name": "Well", )" + kStationBody + R"({"class": "KolodecInteract", "chainikAnim": "/Shown/KettleUp",
        "chainikObj": "/Shown/Kettle", "textPods": "/Hints/Well"}]},
    {"name": "Rat", )" + kStationBody + R"({"class": "OtravInteract", "pods": "/Hints/Poison", "trigOtrav": "/Shown/Poisoned",
        "anim_Otrava": "/Rat"}]},
    {"name": "Bucket", )" + kStationBody + R"({"class": "PotatoInteract", "bucketAnim": "/Bucket", "textPods": "/Hints/Potato"}]},
    {"name": "Gena", )" + kStationBody + R"({"class": "genaletInteract", "counts": [3, 1, 1, 1],
        "txts": ["/Shown/Txt0", "/Shown/Txt1", "/Shown/Txt2", "/Shown/Txt3"],
        "galka": ["/Shown/Ok0", "/Shown/Ok1", "/Shown/Ok2", "/Shown/Ok3"], "pods1": "/Hints/Nothing", "pods2": "/Hints/Nothing2"}]},
    {"name": "Ruzita", )" + kStationBody + R"({"class": "RuzitaInteract", "podskazka1": "/Hints/NotYet", "podskazka2": "/Hints/NoMore",
        "banka": "/Shown/Jar", "audTalk": "/Talk", "kachalka": "/Shown/Swing", "finishKT": "/Shown/Finish"}]},
    {"name": "Bush", )" + kStationBody + R"({"class": "kustDrop", "animKust": "/Bush", "aud": "/Shake",
        "berrys": ["/Shown/Berry0", "/Shown/Berry1", "/Shown/Berry2", "/Shown/Berry3"],
        "spawnPoints": ["/Spots/A", "/Spots/B", "/Spots/C", "/Spots/D"], "berryTemplate": "/Protos/Berry"}]})";

// There is no SetUp here: each test calls open() first, so that it can choose its own stations.
// Before that there is no scene for the helpers to look in, and inv is null.
class Chores : public GameWorld {
  protected:
    // ASSERT macros return from the function they stand in without a value, so this helper has to
    // return void. One frame runs before the inventory's instance is read, so that the scene's
    // scripts have had their start.
    void open(const std::string& stations = kStations) {
        const Status s = load(choresScene(stations));
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
        inv = InventoryScript::instance.get();
        ASSERT_NE(inv, nullptr);
    }
    // The count is set and not added to: after give(1, 5), a call give(1, 2) leaves 2. Because
    // counts is written directly, connectInventory() has to follow each write.
    void give(int kind, int n) {
        inv->counts[kind] = n;
        inv->connectInventory();
    }
    // Interact() is called on the component itself, past the look ray and the button. A press
    // therefore reaches a station whatever the distance, and even while its collider is off, which
    // the tests use to press one that is busy.
    void press(const char* station) { static_cast<Interactive*>(obj(station)->getComponent<Interactive>())->Interact(); }
    // This reads the object's own switch and not that of its parents, so it tells exactly what a
    // station did to that object.
    bool shown(const std::string& p) const { return obj(p)->activeSelf(); }
    // The search runs afresh on each call, so the result is the number of tagged objects at this
    // moment, templates under Protos excluded.
    int copies(const char* tag) const {
        std::vector<Object*> found;
        world.findAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    std::string state(const char* path) const { return at<Animator>(path)->currentState(); }
    // Borrowed from the scene and set by open(); the fixture never frees it.
    InventoryScript* inv = nullptr;
};

// Refusals: each station with what it wants missing (or the wrong kind in the hand) shows its
// hint for its own time and takes nothing.
struct Refusal {
    const char* station;
    int have;    // the kind put in the hand (two of it in the bag)
    int needed;  // the kind the station takes, `neededCount` of it in the bag
    int neededCount;
    const char* hint;
    // The hint's whole time on screen. The test turns it into frames at 60 a second, so 3.0 is 180
    // frames and 2.0 is 120.
    float seconds;
    // The printed text also becomes the case's name through PrintToString, and gtest wants unique
    // names in a suite. The two rows for the block differ only by the numbers printed here, so
    // leaving one out could make rows clash.
    friend std::ostream& operator<<(std::ostream& os, const Refusal& r) {
        return os << r.station << " with " << r.neededCount << " of kind " << r.needed << ", " << r.have << " in the hand";
    }
};

class ChoreRefusals : public Chores, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ChoreRefusals, show_the_hint_for_its_time_and_take_nothing) {
    const Refusal& r = GetParam();
    open();
    give(r.have, 2);
    // The needed kind is written second so that it wins when both kinds are the same. In the row
    // {"/Block", 0, 0, 0} the count of kind 0 goes to 2 and then to 0, which gives a hand that
    // holds a log while the bag has none.
    give(r.needed, r.neededCount);
    inv->selectObjectHand(r.have);
    // A copy of the whole vector, so the comparisons below catch a change to any kind and not just
    // to the one the station wants.
    const std::vector<int32_t> before = inv->counts;
    press(r.station);
    EXPECT_TRUE(shown(r.hint));
    EXPECT_EQ(inv->counts, before);
    EXPECT_EQ(inv->currentIndex, r.have);
    // For 3 seconds this runs 180 - 3 = 177 frames with the hint still up, and the 6 frames below
    // bring it to 183 with the hint gone. The switch-off has to fall in that window, which leaves
    // three frames of slack on either side of the exact time.
    runFrames(static_cast<int>(r.seconds * 60.0f) - 3);
    EXPECT_TRUE(shown(r.hint)) << "still up just before its time";
    runFrames(6);
    EXPECT_FALSE(shown(r.hint));
    EXPECT_EQ(inv->counts, before);
}

// In Ruzita's row kind 12 is what she gives, not what she takes. She refuses because Gena's
// delivery is not complete, so the row checks that no jar is handed out early.
INSTANTIATE_TEST_SUITE_P(
    Stations, ChoreRefusals,
    ::testing::Values(Refusal{"/Block", 5, 0, 3, "/Hints/Chop", 3.0f},  // logs in the bag, not in the hand
                      Refusal{"/Block", 0, 0, 0, "/Hints/Chop", 3.0f},  // a log in the hand, none left
                      Refusal{"/Well", 0, 5, 2, "/Hints/Well", 3.0f},   // potatoes in the bag, a log in the hand
                      Refusal{"/Rat", 5, 9, 0, "/Hints/Poison", 3.0f},
                      Refusal{"/Bucket", 5, 4, 0, "/Hints/Potato", 3.0f},
                      Refusal{"/Gena", 5, 11, 0, "/Hints/Nothing", 3.0f},
                      Refusal{"/Ruzita", 1, 12, 0, "/Hints/NotYet", 2.0f}),
    [](const auto& info) { return caseName(::testing::PrintToString(info.param)); });

// The log leaves the bag at the press, while the pieces appear only when the second is over. The
// two logs given allow one full round with a log left over and one that uses up the last.
TEST_F(Chores, the_block_splits_a_log_in_a_second_ignores_presses_meanwhile_and_empties_the_hand_with_the_last) {
    open();
    give(0, 2);
    inv->selectObjectHand(0);
    press("/Block");
    EXPECT_EQ(inv->counts[0], 1);
    EXPECT_EQ(inv->currentIndex, 0) << "a log is left in the hand";
    EXPECT_FALSE(obj("/Block")->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(state("/Block"), "rubka");
    // The collider is off by now, but press() does not need it, so this shows that the script
    // itself turns the press down. It does so silently: no log is taken and no hint comes up.
    press("/Block");  // the axe is still down
    EXPECT_EQ(inv->counts[0], 1);
    EXPECT_FALSE(shown("/Hints/Chop"));
    // A second is 60 frames. At 57 nothing has dropped, and 5 more make 62, by which time both
    // pieces must be there.
    runFrames(57);
    EXPECT_EQ(copies("poleno"), 0);
    runFrames(5);
    EXPECT_EQ(copies("poleno"), 2) << "one log at each spawn point";
    EXPECT_TRUE(obj("/Block")->getComponent<BoxCollider>()->enabled());

    // The block works again once its collider is back on. The count goes from 1 to 0 and the hand
    // is emptied at the press itself, before the chopping ends. The later total of 4 is the two
    // pieces from the first log plus two from this one.
    press("/Block");
    EXPECT_EQ(inv->counts[0], 0);
    EXPECT_EQ(inv->currentIndex, InventoryScript::kEmptyHand);
    runFrames(62);
    EXPECT_EQ(copies("poleno"), 4);
}

// The well swaps two objects: KettleUp shows and Kettle hides for the second, then they change
// back. The sound belongs to the end of the dip, so it must be silent right after the press and
// playing after 62 frames.
TEST_F(Chores, the_well_dips_the_kettle_for_a_second_and_takes_nothing) {
    open();
    give(5, 1);
    inv->selectObjectHand(5);
    press("/Well");
    EXPECT_TRUE(shown("/Shown/KettleUp"));
    EXPECT_FALSE(shown("/Shown/Kettle"));
    EXPECT_FALSE(at<AudioSource>("/Well")->isPlaying());
    runFrames(62);
    EXPECT_FALSE(shown("/Shown/KettleUp"));
    EXPECT_TRUE(shown("/Shown/Kettle"));
    EXPECT_TRUE(at<AudioSource>("/Well")->isPlaying());
    // Kind 5 has to be in the hand but is not used up, so the single one given is still there.
    EXPECT_EQ(inv->counts[5], 1);
    EXPECT_FALSE(shown("/Hints/Well"));
}

TEST_F(Chores, poison_is_put_out_once_and_the_spot_can_no_longer_be_selected) {
    open();
    // Nothing is selected for the hand in this test, so the poison is taken from the bag alone.
    // Two are given so that a count of 1 afterwards proves that one press uses exactly one.
    give(9, 2);
    press("/Rat");
    EXPECT_EQ(inv->counts[9], 1);
    EXPECT_TRUE(shown("/Shown/Poisoned"));
    EXPECT_EQ(state("/Rat"), "otrav");
    // With its collider off the spot gives the look ray nothing to hit, so it cannot be picked out
    // again. The outline has to go in the same press, or it would stay lit on a spot nobody can
    // use.
    EXPECT_FALSE(obj("/Rat")->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(at<OtravInteract>("/Rat")->Outlined());
}

// The steps build on each other: a partial delivery, Ruzita's refusal, the rest of the delivery,
// her jar, and then her answers while the jar is held. Moving a block changes what the later ones
// check.
TEST_F(Chores, a_delivery_takes_everything_even_beyond_the_demand_and_ruzita_then_gives_her_jar_once) {
    open();
    auto* gena = at<genaletInteract>("/Gena");
    EXPECT_EQ(at<Text>("/Shown/Txt0")->text, "3") << "the demands show from the start";
    give(1, 5);
    give(11, 1);
    inv->selectObjectHand(1);
    press("/Gena");
    // Everything of a kind is handed over, so a demand may go below zero: 3 - 5 = -2 for kind 1,
    // and 1 - 1 = 0 for kind 11 in the last place. Zero or less counts as met; the two middle
    // demands still stand at 1.
    EXPECT_EQ(gena->counts, (std::vector<int32_t>{-2, 1, 1, 0}));
    EXPECT_EQ(inv->counts[1], 0);
    EXPECT_EQ(inv->counts[11], 0);
    EXPECT_EQ(inv->currentIndex, InventoryScript::kEmptyHand);
    EXPECT_TRUE(at<AudioSource>("/Gena")->isPlaying());
    // The text is still updated to -2 although its object is hidden in favour of the tick, so the
    // value can be read but is not seen.
    EXPECT_EQ(at<Text>("/Shown/Txt0")->text, "-2");
    EXPECT_FALSE(shown("/Shown/Txt0"));
    EXPECT_TRUE(shown("/Shown/Ok0"));
    EXPECT_FALSE(shown("/Shown/Txt3"));
    EXPECT_TRUE(shown("/Shown/Ok3"));
    EXPECT_TRUE(shown("/Shown/Txt1"));
    EXPECT_FALSE(shown("/Shown/Ok1"));
    EXPECT_FALSE(gena->isComplete);

    // Two of the four demands are open, so she answers with the hint for too early and the count
    // of kind 12 stays 0.
    press("/Ruzita");
    EXPECT_TRUE(shown("/Hints/NotYet"));
    EXPECT_EQ(inv->counts[12], 0);

    give(2, 1);
    // Four of kind 3 against a demand of 1 is again more than asked for, and the delivery still
    // counts as complete.
    give(3, 4);
    press("/Gena");
    EXPECT_TRUE(gena->isComplete);
    EXPECT_TRUE(shown("/Shown/Ok1"));
    EXPECT_TRUE(shown("/Shown/Ok2"));
    give(1, 2);
    press("/Gena");
    EXPECT_EQ(inv->counts[1], 2) << "a complete delivery takes nothing more";

    press("/Ruzita");
    EXPECT_EQ(inv->counts[12], 1);
    EXPECT_FALSE(shown("/Shown/Jar"));
    EXPECT_TRUE(shown("/Shown/Swing"));
    EXPECT_TRUE(at<AudioSource>("/Talk")->isPlaying());
    // 150 frames are two and a half seconds, longer than the two seconds (120 frames) that the
    // hint from her refusal stays up.
    runFrames(150);  // the first hint has gone

    press("/Ruzita");  // the jar is still held
    EXPECT_TRUE(shown("/Hints/NoMore"));
    EXPECT_FALSE(shown("/Shown/Finish"));
    // The two presses around this line differ only in this flag. With it false she gives just the
    // hint that there is no more; with it true the same press shows Finish.
    GameController::instance->isLazerDestroy = true;
    press("/Ruzita");
    EXPECT_TRUE(shown("/Shown/Finish"));
}

TEST_F(Chores, ruzita_keeps_her_jar_from_the_strong_player) {
    open();
    // Setting the flag directly skips the delivery, so the refusal can only come from nakachan.
    // The hint is therefore the one for no more and not the one for too early.
    at<genaletInteract>("/Gena")->isComplete = true;
    GameController::instance->nakachan = true;
    press("/Ruzita");
    EXPECT_EQ(inv->counts[12], 0);
    EXPECT_TRUE(shown("/Shown/Jar"));
    EXPECT_TRUE(shown("/Hints/NoMore"));
}

TEST_F(Chores, a_bush_drops_four_berries_then_only_shakes) {
    open();
    auto* bush = at<kustDrop>("/Bush");
    for (int shake = 1; shake <= 5; ++shake) {
        // The sound is stopped before each press; otherwise isPlaying() could still be true from
        // the shake before and would prove nothing about this one.
        at<AudioSource>("/Shake")->stop();
        press("/Bush");
        EXPECT_EQ(state("/Bush"), "hit") << shake;
        EXPECT_TRUE(at<AudioSource>("/Shake")->isPlaying()) << shake;
        runFrames(1);
        // The expected totals over the five presses are 1, 2, 3, 4 and 4. Press number n hides the
        // berry shown at n - 1, so the first press hides Berry0 and the fifth has none left to
        // hide.
        EXPECT_EQ(copies("berry"), shake < 4 ? shake : 4) << shake;
        if (shake <= 4) {
            EXPECT_FALSE(shown("/Shown/Berry" + std::to_string(shake - 1)));
        }
    }
    // The index counts the berries dropped and stops at 4. If the fifth shake moved it on, it
    // would point past the four berries and spawn points.
    EXPECT_EQ(bush->index, 4);
    std::vector<Object*> berries;
    world.findAllWithTag("berry", berries);
    // The third berry lies at the third spawn point, C, so berries and points are used in step.
    // The check relies on the search returning berries in the order they were dropped.
    EXPECT_EQ(berries[2]->transform().position(), Vec3(7, 0, 5));
}

TEST_F(Chores, a_station_hidden_during_its_work_never_finishes_it_when_shown_again) {
    open();
    give(0, 1);
    inv->selectObjectHand(0);
    press("/Block");
    runFrames(20);
    // The block is hidden 20 frames into a wait of 60. The 120 frames after it is shown again are
    // twice the full second, so a wait that went on or started over would have dropped its pieces
    // by then.
    obj("/Block")->setActive(false);
    runFrames(5);
    obj("/Block")->setActive(true);
    runFrames(120);
    EXPECT_EQ(copies("poleno"), 0);
    EXPECT_FALSE(at<RubkaDrov>("/Block")->active) << "the block stays taken, as the routine left it";
}

// Each station with the references it acts through missing: a press changes nothing and says
// nothing, whatever is in the bag and the hand.
TEST_F(Chores, stations_missing_their_references_do_nothing_and_log_nothing) {
    // Unlike kStationBody, this leaves out the Animator, the AudioSource and the Outline, so a
    // script finds none of them on its own object either.
    const std::string bare = R"("tag": "Interactive", "components": [{"class": "BoxCollider", "size": [1, 1, 1]}, )";
    open(R"({"name": "Block", )" + bare + R"({"class": "RubkaDrov", "spawnPoints": ["/Spots/A"]}]},
        {"name": "Well", )" + bare + R"({"class": "KolodecInteract", "textPods": "/Hints/Well"}]},
        {"name": "Rat", )" + bare + R"({"class": "OtravInteract", "pods": "/Hints/Poison"}]},
        {"name": "Gena", )" + bare + R"({"class": "genaletInteract", "counts": [1, 1, 1, 1]}]},
        {"name": "Ruzita", )" + bare + R"({"class": "RuzitaInteract"}]},
        {"name": "Bush", )" + bare + R"({"class": "kustDrop", "index": -3}]})");
    EXPECT_EQ(at<kustDrop>("/Bush")->index, 0) << "an index below nothing loads as a full bush";
    // The capture starts after open(), so only messages caused by the presses are counted and not
    // those from loading.
    log::Capture captured;
    for (int kind : {0, 5, 9, 1, 12}) {
        // Every kind is stocked with 3 before each round, so a station that does nothing cannot
        // owe it to an empty bag.
        for (int k = 0; k < kKinds; ++k) give(k, 3);
        inv->selectObjectHand(kind);
        const std::vector<int32_t> before = inv->counts;
        for (const char* s : {"/Block", "/Well", "/Rat", "/Gena", "/Ruzita", "/Bush"}) {
            press(s);
            EXPECT_EQ(inv->counts, before) << s << " with " << kind << " in the hand";
        }
        // 70 frames outlast the one-second work of the block and the well, so something dropped
        // late would be seen too.
        runFrames(70);
        EXPECT_EQ(copies("poleno") + copies("berry"), 0);
    }
    for (const char* h : {"/Hints/Chop", "/Hints/Well", "/Hints/Poison"}) EXPECT_FALSE(shown(h)) << h;
    // gtest evaluates the streamed part only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(captured.lines().empty()) << captured.lines().front();
}

}  // namespace
}  // namespace hs::test
