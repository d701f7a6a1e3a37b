// The collection counters, the thing gathered by standing next to it, the potato and sausage
// spawner, the rose side quest and the deer that tells which tasks are done.
#include <gtest/gtest.h>

#include <ostream>

#include "core/saved_keys.h"
#include "interaction/inventory_script.h"
#include "platform/audio/audio_source.h"
#include "platform/world3d/colliders.h"
#include "quests/add_grib.h"
#include "quests/attraction.h"
#include "quests/electrical.h"
#include "quests/olen_manager.h"
#include "quests/rose_quest.h"
#include "quests/schechik_gribov.h"
#include "quests/schet_parrot.h"
#include "quests/schetchi_key.h"
#include "quests/spawn_grib.h"
#include "tests/interaction/interaction_scene.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// Returns the JSON of one root object named after the class, so a test can build paths such as
// "/SchetParrot/Count/Text" from the name alone. extra is pasted inside the component's braces
// after the last field, so it must be empty or begin with a comma. Check and Done start hidden,
// which lets a test see when a counter shows one.
std::string counter(const char* cls, int start, const char* extra = "") {
    const std::string c = cls;
    return R"({"name": ")" + c + R"(", "components": [{"class": "AudioSource", "clip": "click"}, {"class": ")" + c +
           R"(", "target_count": 3, "schet": )" + std::to_string(start) + R"(, "txt_schet": "/)" + c +
           R"(/Count/Text", "aud": "/)" + c + R"(")" + extra + R"(}],
        "children": [{"name": "Count", "children": [{"name": "Text", "components": [{"class": "Text"}]}]},
                     {"name": "Check", "active": false}, {"name": "Done", "active": false}]})";
}

// Names the child to hide and the child to show at the target. The c_str() pointer belongs to a
// temporary that lives until the return expression ends, and by then counter has copied the text.
std::string checkCounter(const char* cls, int start) {
    const std::string c = cls;
    return counter(cls, start, (R"(, "countUI": "/)" + c + R"(/Count", "GALKA": "/)" + c + R"(/Check")").c_str());
}

// Gives all five counters the same start count but different effects at the target: three swap
// Count for Check, ELECTRICAL shows Done, and Attraction names nothing to show or hide.
std::string counters(int start) {
    return checkCounter("SchechikGribov", start) + ", " + checkCounter("SchetchiKey", start) + ", " +
           checkCounter("SchetParrot", start) + ", " +
           counter("ELECTRICAL", start, R"(, "el_finish": "/ELECTRICAL/Done")") + ", " + counter("Attraction", start);
}

class Collection : public GameWorld {
  protected:
    // Runs one frame so that components have started before a test looks at them. inv is fetched
    // again at each call, because a test may open a second scene. A failed ASSERT leaves only this
    // method, not the calling test.
    void open(const std::string& objects) {
        const Status s = load(interactionScene(objects));
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
        inv = InventoryScript::instance.get();
        ASSERT_NE(inv, nullptr);
    }
    bool shown(const std::string& p) const { return obj(p)->activeSelf(); }
    // Looks the component up by the shared base Counter, so one test body can drive all five
    // classes.
    Counter* counterAt(const std::string& name) const { return obj("/" + name)->getComponent<Counter>(); }
    InventoryScript* inv = nullptr;
};

struct CounterCase {
    const char* name;
    const char* shownAtTarget;    // what appears at the target (nullptr: nothing)
    const char* hiddenAtTarget;   // what goes (nullptr: nothing)
    friend std::ostream& operator<<(std::ostream& os, const CounterCase& c) { return os << c.name; }
};

class Counters : public Collection, public ::testing::WithParamInterface<CounterCase> {};

// The target is 3 and the loop makes four calls, so the count is seen below, at and beyond it. The
// count and its text go on rising to 4 after completion.
TEST_P(Counters, complete_on_reaching_the_target_exactly_and_stay_so_beyond_it) {
    const CounterCase& c = GetParam();
    open(counters(0));
    const std::string root = std::string("/") + c.name;
    Counter* k = counterAt(c.name);
    auto* sound = at<AudioSource>(root);
    EXPECT_EQ(at<Text>(root + "/Count/Text")->text, "0");
    for (int i = 1; i <= 4; ++i) {
        // Stopped before each call, so that isPlaying afterwards proves that this call started the
        // sound, not an earlier one.
        sound->stop();
        k->addGrib();
        EXPECT_EQ(k->schet, i);
        EXPECT_EQ(at<Text>(root + "/Count/Text")->text, std::to_string(i));
        EXPECT_TRUE(sound->isPlaying());
        EXPECT_EQ(k->complete, i >= 3) << i;
        // Hidden again after the third, the check stays hidden: the target is reached once.
        if (c.shownAtTarget) {
            EXPECT_EQ(shown(root + c.shownAtTarget), i == 3) << i;
        }
        if (c.hiddenAtTarget) {
            EXPECT_EQ(shown(root + c.hiddenAtTarget), i < 3) << i;
        }
        // Hidden by the test after the third call. If the fourth call repeated the target's
        // effects, the object would be shown again and the check above would fail.
        if (i == 3 && c.shownAtTarget) obj(root + c.shownAtTarget)->setActive(false);
    }
    for (const char* other : {"/Check", "/Done"}) {
        // Both sides are std::string, so this compares text; two bare const char pointers would
        // compare addresses.
        if (!c.shownAtTarget || root + other != root + c.shownAtTarget) {
            EXPECT_FALSE(shown(root + other)) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, Counters,
                         ::testing::Values(CounterCase{"SchechikGribov", "/Check", "/Count"},
                                           CounterCase{"SchetchiKey", "/Check", "/Count"},
                                           CounterCase{"SchetParrot", "/Check", "/Count"},
                                           CounterCase{"ELECTRICAL", "/Done", nullptr},
                                           CounterCase{"Attraction", nullptr, nullptr}),
                         [](const auto& info) { return caseName(info.param.name); });

// Completion needs the count to equal the target when it is raised: from 5 the next call gives 6,
// which can no longer meet 3. A start of -7 loads as 0, so three calls complete it.
TEST_F(Collection, counts_above_the_target_never_complete_and_counts_below_nothing_load_as_a_fresh_count) {
    open(counters(5));
    for (const char* name : {"SchechikGribov", "SchetchiKey", "SchetParrot", "ELECTRICAL", "Attraction"}) {
        Counter* k = counterAt(name);
        k->addGrib();
        EXPECT_EQ(k->schet, 6) << name;
        EXPECT_FALSE(k->complete) << name;
    }
    open(counters(-7));
    EXPECT_EQ(SchechikGribov::instance->schet, 0);
    EXPECT_EQ(at<Text>("/SchechikGribov/Count/Text")->text, "0");
    for (int i = 0; i < 3; ++i) SchechikGribov::instance->addGrib();
    EXPECT_TRUE(SchechikGribov::instance->complete);
}

// A mushroom in a volume the test moves the player's collider into and out of.
class Gathering : public Collection {
  protected:
    // One gathering here touches the inventory, the scene (osnova names the mushroom itself) and
    // the level's counter through onGathered. The walker is kinematic, so it goes only where the
    // test puts it and still sets off the trigger volume.
    void SetUp() override {
        open(checkCounter("SchechikGribov", 0) + R"(,
            {"name": "Walker", "tag": "Player1", "position": [20, 1, 20], "components": [
                {"class": "SphereCollider", "radius": 0.3}, {"class": "Rigidbody", "isKinematic": true}]},
            {"name": "Mushroom", "position": [10, 1, 10], "components": [
                {"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"class": "Animator"},
                {"class": "addGrib", "id": 4, "addCount": 2, "osnova": "/Mushroom", "uiTimer": "/Timer",
                 "img_timer": "/Timer/Bar", "anim": "/Mushroom",
                 "onGathered": [{"target": "/SchechikGribov", "class": "SchechikGribov", "op": "addGrib"}]}]},
            {"name": "Timer", "active": false, "children": [{"name": "Bar", "components": [{"class": "Image"}]}]})");
    }
    // Sets the position directly, then runs two frames so that the overlap is noticed and its
    // callbacks run. Tests that measure time have to count these two frames.
    void step(Vec3 to) {
        obj("/Walker")->transform().setPosition(to);
        runFrames(2);
    }
    void enter() { step(Vec3(10, 1, 10)); }
    void leave() { step(Vec3(20, 1, 20)); }
    float bar() const { return at<Image>("/Timer/Bar")->fillAmount(); }
};

TEST_F(Gathering, leaving_before_six_seconds_gives_nothing_and_the_bar_starts_full_again) {
    enter();
    EXPECT_TRUE(shown("/Timer"));
    EXPECT_EQ(at<Animator>("/Mushroom")->currentState(), "liv");
    // With the two frames spent in enter this makes 354, or 5.9 seconds. The bar loses 0.05 every
    // 0.3 seconds, so 19 ticks have passed and 0.05 is left, between the two limits below.
    runFrames(static_cast<int>(5.9f * 60.0f) - 2);
    EXPECT_GT(bar(), 0.0f);
    EXPECT_LT(bar(), 0.1f);
    leave();
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_FALSE(shown("/Timer"));
    EXPECT_EQ(at<Animator>("/Mushroom")->currentState(), "idle");
    EXPECT_EQ(inv->counts[4], 0);
    // One second has room for three ticks, which would bring the bar to 0.85 if leaving did not
    // stop them.
    runFrames(60);
    EXPECT_FLOAT_EQ(bar(), 1.0f) << "nothing ticks while away";

    // The second entry comes four frames after the first, well inside the 18 frames of one tick. A
    // tick left over from the first visit would run beside the new ones and empty the bar twice as
    // fast.
    enter();
    leave();
    enter();  // back within a tick: still one tick every 0.3 seconds
    runFrames(60 * 3);
    // Ten ticks fit in three seconds, so the bar should stand near 0.5. The tolerance is just over
    // one tick, for a tick that falls on the edge; doubled ticks would bring the bar to about 0.
    EXPECT_NEAR(bar(), 1.0f - 0.05f * 10, 0.051f);
}

TEST_F(Gathering, six_seconds_next_to_it_gathers_it_once) {
    enter();
    runFrames(60 * 6 + 10);
    // addCount is 2, so one gathering puts two into slot 4.
    EXPECT_EQ(inv->counts[4], 2);
    EXPECT_EQ(obj("/Mushroom"), nullptr);
    EXPECT_FALSE(shown("/Timer"));
    EXPECT_FLOAT_EQ(bar(), 1.0f) << "full for the next one that shares the bar";
    // The event fires once per gathering, so the level's counter rises by 1 although the inventory
    // gained 2.
    EXPECT_EQ(SchechikGribov::instance->schet, 1) << "the level counts it";
    runFrames(120);
    EXPECT_EQ(inv->counts[4], 2);
}

// With 300 points, 120 potatoes, 90 sausages and 90 empty points are expected. The margins of 30
// and 27 are about three and a half standard deviations, wide enough for chance but not for
// clearly different shares.
TEST_F(Collection, the_spawner_gives_each_point_a_potato_a_sausage_or_nothing_in_four_three_three) {
    std::string points;
    for (int i = 0; i < 300; ++i) {
        points += R"(, {"name": "P)" + std::to_string(i) + R"(", "tag": "spawnPoint", "position": [)" + std::to_string(i) +
                  R"(, 0, 3]})";
    }
    // The potato prototype is turned by 40 degrees and the spawner by 90, so a copy's angle tells
    // where it came from: 0 means neither, 40 the prototype, 90 the spawner.
    open(R"({"name": "Protos", "active": false, "children": [{"name": "Potato", "tag": "potato", "rotation": [0, 40, 0]},
                                                            {"name": "Sausage", "tag": "sausage"}]},
            {"name": "Off", "tag": "spawnPoint", "active": false},
            {"name": "Spawner", "rotation": [0, 90, 0], "components": [{"class": "spawnGrib", "potatoes": "/Protos/Potato",
                                                                        "sosiski": "/Protos/Sausage"}]})" +
         points);
    EXPECT_EQ(at<spawnGrib>("/Spawner")->waypoints.size(), 300u) << "active points only";
    std::vector<Object*> potatoes, sausages;
    world.findAllWithTag("potato", potatoes);
    world.findAllWithTag("sausage", sausages);
    EXPECT_NEAR(potatoes.size(), 120, 30);
    EXPECT_NEAR(sausages.size(), 90, 27);
    EXPECT_LT(potatoes.size() + sausages.size(), 300u);
    EXPECT_NEAR(glm::angle(potatoes[0]->transform().rotation()), 0.0f, 1e-5f) << "potatoes stand unturned";
    EXPECT_NEAR(glm::degrees(glm::angle(sausages[0]->transform().rotation())), 90.0f, 1e-3f)
        << "sausages lie as the spawner does";
    // The points share z 3 and the prototype gives no position, so this value comes from a spawn
    // point.
    EXPECT_EQ(sausages[0]->transform().position().z, 3.0f);
}

class Roses : public Collection {
  protected:
    // The key is set to 1 before the scene loads, so that a test can see the new game put it back
    // to 0.
    void SetUp() override {
        store->setInt(keys::kRoseQuest, 1);
        open(R"({"name": "Game", "components": [{"class": "GameController"}]},
            {"name": "Checker", "components": [{"class": "roseCheker", "roseTrigger": "/Hand", "roseWaypoint": "/Way"}]},
            {"name": "Way", "active": false},
            {"name": "Hand", "active": false, "position": [10, 1, 10], "components": [
                {"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"class": "roseMinus"}]},
            {"name": "Walker", "tag": "Player1", "position": [20, 1, 20], "components": [
                {"class": "SphereCollider", "radius": 0.3}, {"class": "Rigidbody", "isKinematic": true}]})");
    }
    // Walks out again as well, so that a later call is a fresh entry into the volume.
    void walkIn() {
        obj("/Walker")->transform().setPosition(Vec3(10, 1, 10));
        runFrames(2);
        obj("/Walker")->transform().setPosition(Vec3(20, 1, 20));
        runFrames(2);
    }
    void roses(int n) {
        inv->counts[roseCheker::kRoses] = n;
        inv->connectInventory();
        runFrames(2);
    }
};

TEST_F(Roses, seven_roses_open_the_hand_over_which_takes_them_and_records_the_rose_ending) {
    // The default of -1 tells a key that was written as 0 from a key that is absent.
    EXPECT_EQ(store->getInt(keys::kRoseQuest, -1), 0) << "every game starts without it";
    roses(6);
    EXPECT_FALSE(shown("/Hand"));
    roses(7);
    EXPECT_TRUE(shown("/Hand"));
    EXPECT_TRUE(shown("/Way"));
    // The checker's own object is gone once it has opened the hand-over, so it cannot act a second
    // time.
    EXPECT_EQ(obj("/Checker"), nullptr);
    walkIn();
    EXPECT_EQ(inv->counts[roseCheker::kRoses], 0);
    EXPECT_EQ(at<Text>("/Hud/Bar/Slot13/Count")->text, "0");
    EXPECT_EQ(store->getInt(keys::kRoseQuest, 0), 1);
}

// Showing the hand-over directly goes around the checker and tests the hand-over's own condition:
// with three roses it takes none and leaves the key at 0.
TEST_F(Roses, only_the_roses_earn_the_ending) {
    obj("/Hand")->setActive(true);
    roses(3);
    walkIn();
    EXPECT_EQ(store->getInt(keys::kRoseQuest, 0), 0);
    EXPECT_EQ(inv->counts[roseCheker::kRoses], 3);
}

// The deer tells its tasks: parrots, mushrooms, both, and the keys.
struct DeerCase {
    bool parrots, mushrooms, keys;
    // Names under /Marks. A mark that is not listed must stay hidden; Fence is checked apart
    // because it starts shown and is taken away.
    std::vector<const char*> shownAfter;
    // The test's name is also made from this text, and gtest needs unique names, so two cases must
    // not have the same three flags.
    friend std::ostream& operator<<(std::ostream& os, const DeerCase& c) {
        return os << "parrots " << c.parrots << " mushrooms " << c.mushrooms << " keys " << c.keys;
    }
};

class Deer : public Collection, public ::testing::WithParamInterface<DeerCase> {};

TEST_P(Deer, shows_what_is_done_when_the_player_walks_up) {
    const DeerCase& c = GetParam();
    open(counters(0) + R"(,
        {"name": "Marks", "children": [{"name": "One", "active": false}, {"name": "Two", "active": false},
            {"name": "Gifts", "active": false}, {"name": "Three", "active": false}, {"name": "Key", "active": false},
            {"name": "Fence"}, {"name": "Finish", "active": false}]},
        {"name": "Walker", "tag": "Player1", "position": [20, 1, 20], "components": [
            {"class": "SphereCollider", "radius": 0.3}, {"class": "Rigidbody", "isKinematic": true}]},
        {"name": "Deer", "position": [10, 1, 10], "components": [{"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
            {"class": "OlenManager", "zadanie1Comolete": "/Marks/One", "zadanie2Comolete": "/Marks/Two", "podarky": "/Marks/Gifts",
             "zadanie3": "/Marks/Three", "keyUI": "/Marks/Key", "ograda": "/Marks/Fence", "kt_Finish": "/Marks/Finish"}]})");
    // The flags are set after open, since the counters must exist, and before the walker moves,
    // since the deer reads them when he arrives.
    SchetParrot::instance->complete = c.parrots;
    SchechikGribov::instance->complete = c.mushrooms;
    SchetchiKey::instance->complete = c.keys;
    obj("/Walker")->transform().setPosition(Vec3(10, 1, 10));
    runFrames(2);
    for (const char* m : {"One", "Two", "Gifts", "Three", "Key", "Finish"}) {
        const bool expected = std::find_if(c.shownAfter.begin(), c.shownAfter.end(),
                                           [m](const char* s) { return std::string(s) == m; }) != c.shownAfter.end();
        EXPECT_EQ(shown(std::string("/Marks/") + m), expected) << m;
    }
    EXPECT_EQ(shown("/Marks/Fence"), !(c.parrots && c.mushrooms));
}

// Parrots and mushrooms together show more than the two alone: Three and Key are added, and the
// fence goes.
INSTANTIATE_TEST_SUITE_P(Tasks, Deer,
                         ::testing::Values(DeerCase{false, false, false, {}}, DeerCase{true, false, false, {"One"}},
                                           DeerCase{false, true, false, {"Two", "Gifts"}},
                                           DeerCase{true, true, false, {"One", "Two", "Gifts", "Three", "Key"}},
                                           DeerCase{false, false, true, {"Finish"}}),
                         [](const auto& info) { return caseName(::testing::PrintToString(info.param)); });

}  // namespace
}  // namespace hs::test
