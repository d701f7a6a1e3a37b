// The story's staged events where the yard has them, headless: each goes off once, on its delay
// or when the player walks in, and never again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "characters/ai.h"
#include "characters/ded_scenes.h"
#include "characters/staged_events.h"
#include "core/game_controller.h"
#include "core/saved_keys.h"
#include "core/story_end.h"
#include "platform/world3d/nav_agent.h"
#include "quests/timer_miss.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

class StoryEvents : public GameWorld {
  protected:
    // Loads the whole story scene and takes the controller from it, so gc is null until this has
    // run. Saved difficulty and thirst must be written first, because the scene starts during the
    // frame run here.
    void start() {
        const Status s = loadScene("story");
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
        gc = GameController::instance.get();
        ASSERT_TRUE(gc);
    }
    // Moves the player in one jump and runs two frames so that triggers can notice the new place.
    // Nothing between the old and the new place is touched, so a test that needs a trigger on the
    // way has to stop there.
    void placePlayer(Vec3 p) {
        obj("/Player")->transform().setPosition(p);
        runFrames(2);
    }

  public:
    // Needs the object and its parents to be active, which is stricter than on(). A missing object
    // counts as not shown.
    bool shown(const char* path) const { return obj(path) && obj(path)->activeInHierarchy(); }
    /// Switched on itself (a HUD note stays on while the HUD gives way to a death scene).
    bool on(const char* path) const { return obj(path) && obj(path)->activeSelf(); }
    // Looks at root objects only; a copy placed under a parent would not be counted.
    int named(const char* name) const {
        int n = 0;
        for (const Object* o : world.roots())
            if (o->name() == name) ++n;
        return n;
    }
    int tagged(const char* tag) const {
        std::vector<Object*> found;
        world.findAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    Object* obj(std::string_view path) const { return GameWorld::obj(path); }

    GameController* gc = nullptr;
};

struct Timed {
    const char* name;
    float delay;  // seconds from the start to its last act
    // Counts the finished parts of an event, from 0 at the start up to the expected number.
    std::function<int(const StoryEvents&)> acts;
    int expected;  // acts after the delay, and for good
    friend std::ostream& operator<<(std::ostream& o, const Timed& t) { return o << t.name; }
};

class StoryTimedEvents : public StoryEvents, public ::testing::WithParamInterface<Timed> {};

// Allows six frames on either side of the delay. For 45 seconds the first check comes after 2694
// frames, when the event must be unfinished, and the second after 2706, when it must be complete.
// Another 20 seconds then show that nothing repeats or is undone.
TEST_P(StoryTimedEvents, go_off_on_their_delay_and_never_again) {
    const Timed& t = GetParam();
    start();
    EXPECT_EQ(t.acts(*this), 0) << "nothing at the start";
    runFrames(static_cast<int>(t.delay * 60.0f) - 6);
    EXPECT_LT(t.acts(*this), t.expected) << "not all done before the delay";
    runFrames(12);
    EXPECT_EQ(t.acts(*this), t.expected);
    runFrames(60 * 20);
    EXPECT_EQ(t.acts(*this), t.expected) << "and nothing more";
}

// Difficulty 2 (nothing saved): Zhurik sits in the outhouse for 35 seconds.
INSTANTIATE_TEST_SUITE_P(
    Yard, StoryTimedEvents,
    ::testing::Values(
        Timed{"zhurik_pops_up_behind_the_barn_then_by_the_gate_with_a_bang_each", 50.0f,
              [](const StoryEvents& s) {
                  // Each of the two places adds 1 when shown, and the spawner's x must add the
                  // remaining 2.
                  return int(s.shown("/Events/Reveals/BehindBarn")) + int(s.shown("/Events/Reveals/ByTheGate")) +
                         s.obj("/Events/Reveals")->getComponent<ZhuraKTspawner>()->x;
              },
              4},
        Timed{"the_bang_clears_after_its_time", 26.2f,
              [](const StoryEvents& s) {
                  const int x = s.obj("/Events/Reveals")->getComponent<ZhuraKTspawner>()->x;
                  // No puff exists before the first reveal either, so x has to be 1 as well for
                  // the bang to count as cleared. The run ends a little after 46 seconds, before
                  // the second reveal at 50 could raise x and make the result 0 again.
                  return x == 1 && s.named("puff(Clone)") == 0 ? 1 : 0;
              },
              1},
        Timed{"the_soldier_changes_out_of_his_uniform", 45.0f,
              [](const StoryEvents& s) {
                  return int(!s.shown("/Events/Soldier/InUniform")) + int(s.shown("/Events/Soldier/AtHome"));
              },
              2},
        Timed{"the_goat_leaves_four_droppings", 60.0f, [](const StoryEvents& s) { return s.tagged("kaka"); }, 4},
        Timed{"the_taxi_is_gone_after_a_second_and_a_half", 1.5f,
              [](const StoryEvents& s) { return int(!s.shown("/Events/Arrival/Taxi")); }, 1},
        Timed{"the_dust_settles_after_four_seconds", 4.0f,
              [](const StoryEvents& s) { return int(!s.obj("/Events/Arrival/Dust")); }, 1},
        Timed{"zhurik_comes_out_of_the_outhouse_hungry", 35.2f,
              [](const StoryEvents& s) {
                  // Four separate signs are added: Zhurik is out, the hungry note is on, the busy
                  // note is off and the outhouse has dropped its sret flag. The notes are read
                  // with on(), which does not depend on the rest of the HUD being active.
                  return int(s.shown("/Events/Outhouse/Zhurik")) + int(s.on("/Canvas/Hud/Outhouse/Hungry")) +
                         int(!s.on("/Canvas/Hud/Outhouse/Busy")) +
                         int(!s.obj("/Events/Outhouse")->getComponent<ToiletController>()->sret);
              },
              4}),
    CaseName());

TEST_F(StoryEvents, the_bench_calms_the_household_and_stepping_off_it_lets_them_hunt) {
    start();
    // Starts beside the bench, so that the flag is seen to be false before the bench sets it.
    placePlayer(Vec3(30, 0, 64));
    EXPECT_FALSE(gc->questProcess);
    placePlayer(Vec3(30, 0, 72));
    EXPECT_TRUE(gc->questProcess) << "on the bench";
    // Standing still for a second must not clear the flag; it takes the ring around the bench to
    // do that.
    runFrames(60);
    EXPECT_TRUE(gc->questProcess);
    // The stop at 75.5 matters: a direct jump from 72 to 80 would skip the ring, and the flag
    // would stay set.
    placePlayer(Vec3(30, 0, 75.5));  // across the ring round it
    placePlayer(Vec3(30, 0, 80));
    EXPECT_FALSE(gc->questProcess) << "off it to the north";
    placePlayer(Vec3(30, 0, 72));
    EXPECT_TRUE(gc->questProcess) << "and on it again";
}

TEST_F(StoryEvents, the_outhouse_zhurik_comes_out_at_half_his_speed_and_hunts_like_the_others) {
    start();
    // One second more than the 35 he stays inside at the default difficulty.
    runFrames(60 * 36);
    ASSERT_TRUE(shown("/Events/Outhouse/Zhurik"));
    const NavMeshAgent* agent = obj("/Events/Outhouse/Zhurik")->getComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    const AI* ai = obj("/Events/Outhouse/Zhurik")->getComponent<AI>();
    EXPECT_TRUE(ai->zhurik);
    EXPECT_GE(ai->waypoints.size(), 2u) << "he walks Zhurik's round";
}

struct Boots {
    int difficulty;
    // Whether the boots scene is expected to start at this difficulty.
    bool scene;
    friend std::ostream& operator<<(std::ostream& o, const Boots& b) { return o << "difficulty " << b.difficulty; }
};

class StoryBoots : public StoryEvents, public ::testing::WithParamInterface<Boots> {};

TEST_P(StoryBoots, ded_hunting_in_his_corner_sets_the_player_to_his_boots) {
    store->setInt(keys::kSl, GetParam().difficulty);
    start();
    AI* ded = obj("/Chasers/Ded")->getComponent<AI>();
    placePlayer(Vec3(20, 0, -30));
    EXPECT_FALSE(shown("/Events/DedBoots/Scene")) << "not while Ded only wanders";
    // Ded takes up the hunt.
    ded->notIdle = true;
    ded->patrool = false;
    // The player has stood in the corner since before the hunt and does not move now, so the scene
    // must start without a fresh step into the place.
    runFrames(2);
    EXPECT_EQ(shown("/Events/DedBoots/Scene"), GetParam().scene);
    // On difficulty 0 no scene has started, so the player and Ded stay as they were and there is
    // no running clock to check.
    if (!GetParam().scene) return;
    EXPECT_TRUE(gc->questProcess) << "the household stands down";
    EXPECT_FALSE(shown("/Player"));
    EXPECT_FALSE(shown("/Chasers/Ded"));
    const TimerMiss* clock = obj("/Events/DedBoots/Scene/Panel/Clock")->getComponent<TimerMiss>();
    // Joined into seconds so that a change of minute still counts as a fall: 1:00 is 60 and 0:59
    // is 59, although the seconds alone would have gone up.
    const float left = clock->minutes * 60.0f + clock->second;
    runFrames(60 * 3);
    EXPECT_LT(clock->minutes * 60.0f + clock->second, left) << "against the clock";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, StoryBoots, ::testing::Values(Boots{0, false}, Boots{2, true}), CaseName());

struct Finale {
    float thirst;
    int difficulty;
    bool good;
    friend std::ostream& operator<<(std::ostream& o, const Finale& f) {
        return o << "thirst " << f.thirst << " difficulty " << f.difficulty;
    }
};

class StoryFinale : public StoryEvents, public ::testing::WithParamInterface<Finale> {};

TEST_P(StoryFinale, the_end_of_the_run_shows_its_ending_and_keeps_it) {
    const Finale& f = GetParam();
    // Stored before start(), as the saved values must be in place when the scene loads and the
    // ending is later chosen from them.
    store->setFloat(keys::kZhazhda, f.thirst);
    store->setInt(keys::kSl, f.difficulty);
    start();
    EXPECT_FALSE(shown("/Events/Finale"));
    // Ends the run by a direct call, so the player need not be brought to the trigger. Two frames
    // then let the finale appear and pick its side.
    obj("/EndTrigger")->getComponent<StoryEnd>()->endPlay();
    runFrames(2);
    EXPECT_EQ(shown("/Events/Finale/Fireworks"), f.good);
    EXPECT_EQ(shown("/Events/Finale/Storm"), !f.good);
    EXPECT_EQ(store->getInt(f.good ? keys::kEnd1 : keys::kEnd0, 0), 1);
    // The key of the other ending must be missing altogether, not merely 0, so one run never marks
    // both.
    EXPECT_FALSE(store->hasKey(f.good ? keys::kEnd0 : keys::kEnd1));
}

// The second case sits exactly on the thirst limit and fails, and the third has plenty of thirst
// but too easy a game.
INSTANTIATE_TEST_SUITE_P(Endings, StoryFinale,
                         ::testing::Values(Finale{0.8f, 3, true}, Finale{0.5f, 3, false}, Finale{0.9f, 1, false}),
                         CaseName());

}  // namespace
}  // namespace hs::test
