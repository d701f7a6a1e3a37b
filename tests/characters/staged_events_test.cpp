// The story's staged events in a scene of their own: each acts once (or its fixed number of
// times), on its delay or when the player walks in.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "characters/ai.h"
#include "characters/ded_scenes.h"
#include "characters/staged_events.h"
#include "core/game_controller.h"
#include "core/saved_keys.h"
#include "quests/timer_miss.h"
#include "tests/support/case_name.h"
#include "tests/support/game_triggers.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// The ground's box is 1 high and centred at -0.5, so its top lies at height 0, and it reaches from
// -30 to 30 along x and z. Z0, Z1, DedScene, Zhurik and Hungry start inactive because the tests
// read their activation as the sign that an event has happened. Point lies ten units down, below
// the ground.
const char* kStage = R"({"objects": [
    {"name": "Ground", "components": [{"class": "BoxCollider", "size": [60, 1, 60], "center": [0, -0.5, 0]},
        {"class": "NavMeshSurface"}]},
    {"name": "Player", "tag": "Player", "position": [0, 0, -20],
     "components": [{"class": "CharacterController", "center": [0, 1, 0]}],
     "children": [{"name": "Body", "tag": "Player1", "components": [
        {"class": "CapsuleCollider", "isTrigger": true, "radius": 0.5, "height": 1.8, "center": [0, 0.9, 0]}]},
        {"name": "Cam", "position": [0, 1.6, 0]}]},
    {"name": "Game", "components": [{"class": "GameController", "enabled": false, "slozhnost": 2}]},
    {"name": "Reveal", "components": [{"class": "ZhuraKTspawner", "zhuriki": ["/Z0", "/Z1"],
        "vzryv": "template:pie", "timer": 2}]},
    {"name": "Z0", "active": false, "position": [0, 1, 0]}, {"name": "Z1", "active": false, "position": [2, 1, 0]},
    {"name": "Change", "components": [{"class": "Prevrazhenie", "voen": "/Soldier", "orig": "/Orig", "time": 3}]},
    {"name": "Soldier"}, {"name": "Orig"},
    {"name": "Droppings", "components": [{"class": "kakaxaSpawn", "timeInterval": 1, "maxValue": 3,
        "kaka": "template:kakashka", "point": "/Point"}]},
    {"name": "OneDrop", "components": [{"class": "kakaxaSpawn", "timeInterval": 2, "maxValue": 0,
        "kaka": "template:bullet", "point": "/Point"}]},
    {"name": "Point", "position": [5, -10, 5]},
    {"name": "Flash", "components": [{"class": "FalseObj"}]},
    {"name": "Hider", "components": [{"class": "InsideObjFalseStart", "objects": ["/Inside1", "/Inside2"]}]},
    {"name": "Inside1"}, {"name": "Inside2"},
    {"name": "Smoke", "components": [{"class": "destroyTimer", "timer": 2.5}]},
    {"name": "Calm", "position": [20, 0, 0], "components": [{"class": "BoxCollider", "isTrigger": true},
        {"class": "dontAgressiveTrig", "dontAgressive": true}]},
    {"name": "Free", "position": [-20, 0, 0], "components": [{"class": "BoxCollider", "isTrigger": true},
        {"class": "dontAgressiveTrig"}]},
    {"name": "Strength", "position": [0, 0, 20], "components": [{"class": "BoxCollider", "isTrigger": true},
        {"class": "TriggerGigaChad", "cameraPlayer": "/Player/Cam"}]},
    {"name": "Ded", "position": [10, 0, 10], "components": [{"class": "NavMeshAgent"}, {"class": "AI", "ded": true,
        "notIdle": true, "patrool": true}]},
    {"name": "Boots", "position": [10, 0, 10], "components": [{"class": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
        {"class": "triggerDedBotinki", "controller": "/Controls", "dedScene": "/DedScene", "timer": "/DedScene/Timer",
         "aided": "/Ded"}]},
    {"name": "Controls"},
    {"name": "DedScene", "active": false, "children": [{"name": "Timer", "components": [
        {"class": "TimerMiss", "minutesBegin": 1, "secondsBegin": 0}]}]},
    {"name": "Toilet", "components": [{"class": "Animator"}, {"class": "ToiletController", "ZHURIK": "/Zhurik",
        "ai_script": "/Zhurik", "anim_toilet": "/Toilet", "golodobj": "/Hungry", "sratTXT": "/Busy", "sret": true}]},
    {"name": "Zhurik", "active": false, "components": [{"class": "NavMeshAgent", "speed": 4}, {"class": "AI", "zhurik": true}]},
    {"name": "Hungry", "active": false}, {"name": "Busy"}
]})";

class Staged : public GameWorld {
  protected:
    // Saved keys that a test depends on must be written before this call, since the first frame
    // already runs here. A failed ASSERT returns from this helper alone and not from the test that
    // called it.
    void open() {
        const Status s = load(kStage);
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
    }

  public:
    // False both for an object that is switched off and for one that no longer exists, so !shown()
    // accepts either way of going away. It ignores whether the parents are active.
    bool shown(const char* path) const { return obj(path) && obj(path)->activeSelf(); }
    int tagged(const char* tag) const {
        std::vector<Object*> found;
        world.findAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    // Public, like the two helpers above, because the lambdas in the table of timed events are not
    // members and get just a const Staged&.
    Object* obj(std::string_view path) const { return GameWorld::obj(path); }
};

struct Timed {
    const char* name;
    float delay;  // seconds from the start to its last act
    // Counts how many parts of the event have happened so far. It must give 0 at the start and
    // grow to the expected number, so things that vanish are counted by negation.
    std::function<int(const Staged&)> acts;
    int expected;  // acts after the delay, and for good
    friend std::ostream& operator<<(std::ostream& o, const Timed& t) { return o << t.name; }
};

class TimedEvents : public Staged, public ::testing::WithParamInterface<Timed> {};

// A second is 60 frames. For a delay of 2.5 the test runs 147 frames, expects the event to be
// unfinished, then runs 6 more to 153 and expects it done, so the last act must fall in that short
// window around frame 150. The ten further seconds catch a timer that fires again.
TEST_P(TimedEvents, act_on_their_delay_and_never_again) {
    const Timed& t = GetParam();
    open();
    const int before = t.acts(*this);
    runFrames(static_cast<int>(t.delay * 60.0f) - 3);
    EXPECT_LT(t.acts(*this), t.expected) << "not all done before the delay";
    runFrames(6);
    EXPECT_EQ(t.acts(*this), t.expected);
    runFrames(60 * 10);
    EXPECT_EQ(t.acts(*this), t.expected) << "and nothing more";
    EXPECT_EQ(before, 0) << "nothing at the start";
}

// Delays follow from the stage where it sets them: two reveals 2 seconds apart end at 4, and three
// droppings 1 second apart end at 3. The spawner with maxValue 0 still drops one after its 2
// seconds. The flash and the hidden inside have no time in the stage, so their 6 and 1.5 seconds
// come from the components themselves.
INSTANTIATE_TEST_SUITE_P(
    Stage, TimedEvents,
    ::testing::Values(
        Timed{"the antagonists are revealed one by one", 4.0f,
              [](const Staged& s) {
                  // The two shown objects give 2 of the expected 4, so the spawner's x has to
                  // reach 2 and stay there.
                  return int(s.shown("/Z0")) + int(s.shown("/Z1")) +
                         s.obj("/Reveal")->getComponent<ZhuraKTspawner>()->x;
              },
              4},
        Timed{"the soldier turns back into himself", 3.0f,
              [](const Staged& s) { return int(!s.shown("/Soldier")) + int(s.shown("/Orig")); }, 2},
        Timed{"droppings are dropped up to their number", 3.0f,
              [](const Staged& s) { return s.tagged("kaka"); }, 3},
        Timed{"a spawner of none still drops one", 2.0f, [](const Staged& s) { return s.tagged("bullet"); }, 1},
        Timed{"a flash goes out after six seconds", 6.0f, [](const Staged& s) { return int(!s.shown("/Flash")); }, 1},
        Timed{"the inside is hidden after a second and a half", 1.5f,
              [](const Staged& s) { return int(!s.shown("/Inside1")) + int(!s.shown("/Inside2")); }, 2},
        Timed{"smoke is gone after its time", 2.5f, [](const Staged& s) { return int(!s.obj("/Smoke")); }, 1}),
    CaseName());

TEST_F(Staged, each_reveal_goes_off_with_an_explosion_where_the_antagonist_stands) {
    open();
    // 123 frames are just past the first reveal at 2 seconds and well before the second at 4, so
    // the one explosion present belongs to Z0.
    runFrames(60 * 2 + 3);
    Object* blast = obj("/pie(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->transform().position(), obj("/Z0")->transform().position()), 0.1f);
}

TEST_F(Staged, zones_calm_the_household_or_let_it_hunt_and_the_strength_trigger_pumps_the_player_up) {
    open();
    GameController* gc = GameController::instance.get();
    // This is the collider of the object tagged Player, while its child Body is tagged Player1.
    // The zones and the strength trigger answer to the first tag.
    Collider& mover = *at<Collider>("/Player");
    enterTrigger(*at<dontAgressiveTrig>("/Calm"), mover);
    EXPECT_TRUE(gc->questProcess);
    // Sent while questProcess is still true from the calm zone, so a zone that took the Player1
    // collider would clear the flag and be noticed.
    enterTrigger(*at<dontAgressiveTrig>("/Free"), *at<Collider>("/Player/Body"));
    EXPECT_TRUE(gc->questProcess) << "the zones test the mover's tag";
    enterTrigger(*at<dontAgressiveTrig>("/Free"), mover);
    EXPECT_FALSE(gc->questProcess);

    const float eye = obj("/Player/Cam")->transform().position().y;
    // Entered twice on purpose: each entry lifts the camera by 0.7, which gives the 1.4 checked
    // below.
    enterTrigger(*at<TriggerGigaChad>("/Strength"), mover);
    enterTrigger(*at<TriggerGigaChad>("/Strength"), mover);
    EXPECT_TRUE(gc->nakachan);
    EXPECT_NEAR(obj("/Player/Cam")->transform().position().y, eye + 1.4f, 1e-5f) << "every entry raises it";
}

class BootsScene : public Staged, public ::testing::WithParamInterface<int> {};

TEST_P(BootsScene, a_chasing_ded_drags_the_player_into_his_boots_scene_except_on_difficulty_0) {
    const int difficulty = GetParam();
    // The stage gives the controller difficulty 2, so the case with 0 depends on the saved value
    // winning. It has to be in the store before open() loads the stage.
    store->setInt(keys::kSl, difficulty);
    open();
    auto* boots = at<triggerDedBotinki>("/Boots");
    // The trigger sets its collider from Ded's state as frames run, so a frame is needed after the
    // load and another after patrool changes.
    runFrames(1);
    EXPECT_FALSE(at<BoxCollider>("/Boots")->enabled()) << "unarmed while Ded wanders";
    at<AI>("/Ded")->patrool = false;
    runFrames(1);
    ASSERT_TRUE(at<BoxCollider>("/Boots")->enabled());
    // Unlike the calm zones, this trigger is entered with the Body collider, the one tagged
    // Player1.
    enterTrigger(*boots, *at<Collider>("/Player/Body"));
    const bool plays = difficulty != 0;
    EXPECT_EQ(GameController::instance->questProcess, plays);
    EXPECT_EQ(shown("/DedScene"), plays);
    EXPECT_EQ(shown("/Controls"), !plays);
    EXPECT_EQ(shown("/Ded"), !plays);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BootsScene, ::testing::Values(0, 2), CaseName());

struct Toilet {
    int difficulty;
    // Seconds that Zhurik spends in the toilet; a harder game lets him out sooner.
    float inside;
    friend std::ostream& operator<<(std::ostream& o, const Toilet& t) { return o << "difficulty " << t.difficulty; }
};

class ToiletScene : public Staged, public ::testing::WithParamInterface<Toilet> {};

TEST_P(ToiletScene, zhurik_comes_out_hungry_after_a_time_set_by_the_difficulty) {
    const Toilet& t = GetParam();
    store->setInt(keys::kSl, t.difficulty);
    open();
    auto* toilet = at<ToiletController>("/Toilet");
    EXPECT_EQ(toilet->timeSrat, t.inside);
    // The wait is counted from this call, so the frames already run by open() do not shorten it.
    ASSERT_TRUE(toilet->startRoutine("toiletTime"));
    // For 35 seconds this is 2098 frames, and the 4 below bring it to 2102, so he must appear
    // within two frames or so of frame 2100.
    runFrames(static_cast<int>(t.inside * 60.0f) - 2);
    EXPECT_FALSE(shown("/Zhurik"));
    runFrames(4);
    EXPECT_TRUE(shown("/Zhurik"));
    EXPECT_TRUE(shown("/Hungry"));
    EXPECT_FALSE(shown("/Busy"));
    EXPECT_FALSE(toilet->sret);
    // The stage gives his agent a speed of 4.
    EXPECT_EQ(at<NavMeshAgent>("/Zhurik")->speed, 2.0f) << "slowed to half";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ToiletScene,
                         ::testing::Values(Toilet{0, 60}, Toilet{2, 35}, Toilet{4, 15}), CaseName());

struct Ending {
    // Empty leaves the key out of the store, which the first case uses to show that a game without
    // a saved thirst can still end well.
    std::optional<float> zhazhda;
    int difficulty;
    bool good;
    friend std::ostream& operator<<(std::ostream& o, const Ending& e) {
        return o << "thirst " << (e.zhazhda ? std::to_string(*e.zhazhda) : "unset") << ", difficulty " << e.difficulty;
    }
};

class Endings : public GameWorld, public ::testing::WithParamInterface<Ending> {};

TEST_P(Endings, the_good_ending_needs_a_hard_game_and_the_thirst_kept_above_half) {
    const Ending& e = GetParam();
    // Both values go into the store before the load, since the ending is chosen within the single
    // frame that follows it.
    if (e.zhazhda) store->setFloat(keys::kZhazhda, *e.zhazhda);
    store->setInt(keys::kSl, e.difficulty);
    ASSERT_TRUE(load(R"({"objects": [{"name": "End", "components": [{"class": "Konzovka", "good": "/Good",
        "bad": "/Bad"}]}, {"name": "Good", "active": false}, {"name": "Bad", "active": false}]})"));
    runFrames(1);
    EXPECT_EQ(obj("/Good")->activeSelf(), e.good);
    EXPECT_EQ(obj("/Bad")->activeSelf(), !e.good);
    EXPECT_EQ(store->getInt(keys::kEnd1), e.good ? 1 : 0);
    EXPECT_EQ(store->getInt(keys::kEnd0), e.good ? 0 : 1);
}

// A thirst of exactly 0.5 is not enough, even on difficulty 4. The limit for a hard game lies
// between 1, which fails with full thirst, and 2, which passes with 0.6.
INSTANTIATE_TEST_SUITE_P(Cases, Endings,
                         ::testing::Values(Ending{std::nullopt, 2, true}, Ending{0.6f, 2, true},
                                           Ending{0.5f, 4, false}, Ending{1.0f, 1, false},
                                           Ending{1.0f, 0, false}),
                         CaseName());

}  // namespace
}  // namespace hs::test
