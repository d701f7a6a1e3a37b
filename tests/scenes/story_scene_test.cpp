/*
 * Plays the complete story scene inside the test process and checks its rules over minutes of
 * simulated time: the aggression bar, the clock and its record, the ways a run ends, and the
 * limits of the ground. A test loads the scene with start(), moves time on with counted frames,
 * acts through held keys, button clicks or direct calls, and then reads components, shown objects
 * and the store. Saved values must be in the store before start(), and helpers that look up
 * objects work only after it. The bathhouse has to be opened before the player is put in its
 * doorway. Chosen times mostly end in a fraction, which keeps checks away from the moment a second
 * turns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>

#include "characters/object_optimize.h"
#include "characters/random_death.h"
#include "core/game_controller.h"
#include "core/saved_keys.h"
#include "core/story_end.h"
#include "core/timer_game.h"
#include "interaction/keypad.h"
#include "platform/ui/controls.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"
#include "platform/world3d/terrain.h"
#include "player/control_inputs.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

constexpr const char* kBar = "/Canvas/Hud/Aggression/Bar";

/// Frames of a headless run of `seconds` at 60 frames a second, as the runner counts them.
int framesOf(double seconds) {
    // The added half rounds to the nearest frame, since the cast cuts off: 40.5 s is 2430 frames,
    // and a product like 185.1 * 60 that lands a hair under 11106 still gives 11106.
    return static_cast<int>(seconds * 60.0 + 0.5);
}

/// The bar after n runs of the aggression routine from empty, added up in float as the game does.
float barAfter(int runs, float x) {
    // At 0.4 a run adds 0.006, so 40 runs give about 0.24 and 60 about 0.36. The order of the
    // float additions matters because the tests compare with EXPECT_EQ, and one multiplication
    // could differ in the last bit.
    float v = 0.0f;
    for (int i = 0; i < runs; ++i) v += x * 0.015f;
    return v;
}

class StoryScene : public GameWorld {
  protected:
    // Can be called again within a test, as the looping tests do, to begin with a newly loaded
    // scene. A failure here returns from this helper only.
    void start() {
        const Status s = loadScene("story");
        ASSERT_TRUE(s) << s.message();
        ASSERT_EQ(world.sceneIndex(), 1);
    }
    /// The household stays home: these tests keep the player standing about for minutes, and a
    /// chaser would catch them once the bar is up.
    /// The one let out of the outhouse after its first minute is of the household too.
    void withoutHousehold() {
        obj("/Chasers")->setActive(false);
        obj("/Events/Outhouse")->setActive(false);
    }
    // Asks for activeInHierarchy, so an object whose own flag is set still counts as hidden under
    // a hidden parent. The object itself has to exist.
    bool shown(const char* path) const { return obj(path)->activeInHierarchy(); }
    std::string text(const char* path) const { return at<Text>(path)->text; }
    float bar() const { return at<Image>(kBar)->fillAmount(); }
    /// Puts the player at a point, facing +Z (along the road, towards the house's door).
    void placePlayer(Vec3 p, Quat facing = Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        // This is a jump, not a walk: whatever lies between the two places is not crossed. The
        // frame at the end lets the world take in the new position before a key is held.
        obj("/Player")->transform().setPosition(p);
        obj("/Player")->transform().setRotation(facing);
        runFrames(1);
    }
    /// The way out: the bathhouse's code typed on its panel, as the note gives it.
    void openTheBathhouse() {
        runFrames(1);  // the code is drawn at the start
        auto* pad = at<KeypadEnter>("/Doors/Ui/Pad");
        // Loops over a copy of the code, so nothing the pad does to its own fields while digits go
        // in can disturb the loop. Subtracting '0' turns the character '7' into the number 7.
        for (char c : std::string(pad->targetPass)) pad->enterNumber(c - '0');
        ASSERT_TRUE(shown("/Doors/Bathhouse/LampGreen"));
    }
    /// Stands the player in the bathhouse's open doorway, facing in; half a second of walking
    /// takes them into the end.
    void placeInTheDoorway() {
        // The spot is given relative to the bathhouse and the player takes its rotation, so the
        // doorway is still met, and W still leads inside, if the building is moved or turned in
        // the scene.
        const Transform& bath = obj("/Doors/Bathhouse")->transform();
        placePlayer(bath.transformPoint(Vec3(-1.2f, 0.0f, -3.2f)), bath.rotation());
    }
};

TEST_F(StoryScene, holds_the_player_with_its_two_colliders_and_eight_hidden_death_scenes) {
    start();
    EXPECT_TRUE(obj("/Player")->compareTag("Player"));
    EXPECT_TRUE(obj("/Player/Body")->compareTag("Player1"));
    EXPECT_TRUE(at<CharacterController>("/Player") && at<CapsuleCollider>("/Player/Body"));
    auto* deaths = at<randomDeath>("/Game");
    ASSERT_TRUE(deaths);
    ASSERT_EQ(deaths->death.size(), 8u);
    // Each handle is asserted before it is used, since the loop dereferences it to ask whether the
    // scene is shown.
    for (const Handle<Object>& d : deaths->death) {
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->activeInHierarchy()) << d->path();
    }
    EXPECT_EQ(bar(), 0.0f) << "the bar starts empty";
    EXPECT_TRUE(at<BoxCollider>("/EndTrigger")->isTrigger);
    EXPECT_TRUE(at<BoxCollider>("/House/Zone")->isTrigger);
}

TEST_F(StoryScene, the_first_minute_from_an_empty_store) {
    start();
    withoutHousehold();
    auto* gc = at<GameController>("/Game");
    ASSERT_TRUE(gc);

    // At 40 runs the bar is near 0.24 and the household still calm; at 60 it is near 0.36 and
    // aggression has begun with its warning and reward button. The two moments enclose the
    // threshold without fixing where it lies.
    runFrames(framesOf(40.5));
    {
        SCOPED_TRACE("at 40.5 s");
        EXPECT_EQ(bar(), barAfter(40, 0.4f));
        EXPECT_FALSE(gc->isAgressive);
        EXPECT_FALSE(shown("/Canvas/Hud/RewardButton"));
        EXPECT_FALSE(shown("/Canvas/Hud/Warning"));
        EXPECT_EQ(at<NavMeshAgent>("/Chasers/Zhurik")->speed, 4.0f);
        EXPECT_EQ(text("/Canvas/Hud/Money"), "0");
        EXPECT_EQ(text("/Canvas/Hud/QuestScore"), "0");
    }
    // Subtracts frame counts, not seconds, so the total since the start is exactly that of a
    // single run to 60.5 s: 3630 - 2430 = 1200 frames.
    runFrames(framesOf(60.5) - framesOf(40.5));
    {
        SCOPED_TRACE("at 60.5 s");
        EXPECT_EQ(bar(), barAfter(60, 0.4f));
        EXPECT_TRUE(gc->isAgressive);
        EXPECT_TRUE(shown("/Canvas/Hud/RewardButton"));
        EXPECT_TRUE(shown("/Canvas/Hud/Warning"));
    }
    runFrames(framesOf(65.5) - framesOf(60.5));
    {
        SCOPED_TRACE("at 65.5 s");
        EXPECT_EQ(text("/Canvas/Hud/Clock/Minutes"), "01");
        EXPECT_EQ(text("/Canvas/Hud/Clock/Seconds"), "05");
        EXPECT_EQ(at<CanvasGroup>("/Canvas/Hud/Clock")->alpha, 1.0f);
    }
}

TEST_F(StoryScene, a_saved_difficulty_outside_the_table_plays_as_the_middle_one) {
    // One value below the table of five and two above it, 5 being the first index past the end. A
    // bar that grows at 0.4 and a chaser speed of 4 are what the first-minute test sees with
    // nothing saved.
    for (int sl : {-1, 5, 7}) {
        SCOPED_TRACE(sl);
        store->setInt(keys::kSl, sl);
        start();
        runFrames(framesOf(10.5));
        EXPECT_EQ(bar(), barAfter(10, 0.4f)) << "the household does not freeze";
        EXPECT_EQ(at<NavMeshAgent>("/Chasers/Zhurik")->speed, 4.0f);
    }
}

TEST_F(StoryScene, walking_into_the_bathhouse_at_3_05_on_difficulty_1_ends_the_run_with_the_record) {
    store->setInt(keys::kSl, 1);
    start();
    withoutHousehold();
    openTheBathhouse();
    // 185.1 s leaves room for the frames still to come: one for opening the door, one for placing
    // the player and thirty of walking make about 185.6 s, so the clock reads 3:05 when the run
    // ends.
    runFrames(framesOf(185.1));
    placeInTheDoorway();
    // Standing in the doorway must not end the run yet; otherwise the walk that follows would
    // prove nothing.
    ASSERT_FALSE(shown("/Canvas/Result/Current"));
    ASSERT_TRUE(shown("/Canvas/Hud"));
    holdKey(Key::W, 30);
    ASSERT_EQ(text("/Canvas/Hud/Clock/Minutes"), "03");
    ASSERT_EQ(text("/Canvas/Hud/Clock/Seconds"), "05");

    // The keys end in the difficulty, here 1, so each difficulty keeps a record of its own.
    EXPECT_EQ(store->getInt("recmin1"), 3);
    EXPECT_EQ(store->getInt("recsec1"), 5);
    EXPECT_EQ(store->getInt("slzh1"), 1);
    for (const char* panel : {"/Canvas/Result/Back", "/Canvas/Result/Current",
                              "/Canvas/Result/Record", "/Canvas/Result/Menu",
                              "/Canvas/Result/NewGame"})
        EXPECT_TRUE(shown(panel)) << panel;
    // Both rows write the minutes and seconds alike.
    EXPECT_EQ(text("/Canvas/Result/Record/Minutes"), "03");
    EXPECT_EQ(text("/Canvas/Result/Record/Seconds"), "05");
    EXPECT_EQ(text("/Canvas/Result/Current/Minutes"), "03");
    EXPECT_EQ(text("/Canvas/Result/Current/Seconds"), "05");
    for (int d = 0; d < 5; ++d) {
        const std::string label = "/Canvas/Result/Difficulty" + std::to_string(d);
        EXPECT_EQ(obj(label)->activeInHierarchy(), d == 1) << label;
    }

    // Play has stopped: no HUD or on-screen controls, the keys move nobody, the clock and the bar
    // stand, and the chaser leaves the player alone.
    EXPECT_FALSE(shown("/Canvas/Hud"));
    // Position and bar are noted after the end, then two seconds of keys and a full minute go by.
    // That would be enough for some sixty more runs of the bar if its routine were still alive.
    const Vec3 there = obj("/Player")->transform().position();
    const float barThen = bar();
    holdKey(Key::A, 60);
    holdKey(Key::W, 60);
    runFrames(framesOf(60));
    EXPECT_LT(glm::length(obj("/Player")->transform().position() - there), 0.01f);
    EXPECT_EQ(at<ControlInputs>("/Player")->move, Vec2(0.0f));
    EXPECT_EQ(bar(), barThen);
    EXPECT_EQ(at<timerGame>("/Game")->minutes, 3);
    EXPECT_EQ(at<timerGame>("/Game")->second, 5);
    EXPECT_TRUE(at<GameController>("/Game")->questProcess) << "the household stands down";
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(shown(("/Deaths/Death" + std::to_string(i)).c_str()));
}

TEST_F(StoryScene, the_result_panel_leads_to_the_menu_or_a_new_game) {
    for (const auto& [button, scene] : {std::pair{"/Canvas/Result/Menu", "menu"},
                                        std::pair{"/Canvas/Result/NewGame", "story"}}) {
        SCOPED_TRACE(button);
        start();
        openTheBathhouse();
        // Twenty seconds on the old clock make the later check tell: a new game reads 02 after 2.5
        // s, while a clock carried over would be past 20.
        runFrames(framesOf(20));
        placeInTheDoorway();
        holdKey(Key::W, 30);
        ASSERT_TRUE(shown(button));
        at<Button>(button)->click();
        runFrames(1);
        EXPECT_EQ(world.sceneName(), scene);
        // The menu has no clock or HUD to look at, so the remaining checks are for a new story
        // only.
        if (world.sceneName() != "story") continue;
        // A fresh run: the clock from 0, the HUD back, the panel closed.
        runFrames(framesOf(2.5));
        EXPECT_EQ(text("/Canvas/Hud/Clock/Seconds"), "02");
        EXPECT_TRUE(shown("/Canvas/Hud"));
        EXPECT_FALSE(shown("/Canvas/Result/Menu"));
        EXPECT_FALSE(at<GameController>("/Game")->questProcess);
    }
}

// One starting place and direction. Yaw turns from +Z towards +X, so 90 faces east, -90 west and
// 180 south.
struct WalkOut {
    const char* where;
    Vec3 from;
    float yaw;  // degrees about +Y from facing +Z
    friend std::ostream& operator<<(std::ostream& o, const WalkOut& w) { return o << w.where; }
};

class StoryClosure : public StoryScene, public ::testing::WithParamInterface<WalkOut> {};

// Ten seconds of walking at every edge of the homestead, the way out past the gate included: the
// player stays on the ground inside the fences.
TEST_P(StoryClosure, no_walk_leaves_the_fenced_ground) {
    const WalkOut& w = GetParam();
    start();
    obj("/Player")->transform().setPosition(w.from);
    obj("/Player")->transform().setRotation(quatFromEuler(Vec3(0.0f, w.yaw, 0.0f)));
    runFrames(1);
    // Six hundred frames of walking straight at the edge, which gives the player time to press
    // against the fence and slip through any gap met there.
    holdKey(Key::W, framesOf(10));
    const Vec3 p = obj("/Player")->transform().position();
    EXPECT_GT(p.y, -0.05f) << "still on the ground";
    // The limits lie a little outside the starting places: 36 against 40 to the sides and south,
    // 88.5 against 92 past the gate. The height check catches a player who gets over an edge and
    // falls.
    EXPECT_LT(std::abs(p.x), 40.0f);
    EXPECT_GT(p.z, -40.0f);
    EXPECT_LT(p.z, 92.0f);
    EXPECT_FALSE(at<StoryEnd>("/EndTrigger")->ended) << "the run ends in the bathhouse only";
}

// Three of the rows start beyond the gate, where the road goes on, because the ground has to be
// closed there as well.
INSTANTIATE_TEST_SUITE_P(
    Edges, StoryClosure,
    ::testing::Values(WalkOut{"south fence", Vec3(0, 0, -36), 180}, WalkOut{"west fence", Vec3(-36, 0, 0), -90},
                      WalkOut{"east fence", Vec3(36, 0, 0), 90},
                      WalkOut{"north fence beside the gate", Vec3(-12, 0, 82), 0},
                      WalkOut{"on past the gate", Vec3(0, 0, 88), 0},
                      WalkOut{"past the gate to the west", Vec3(0, 0, 88.5f), -90},
                      WalkOut{"past the gate to the east", Vec3(0, 0, 88.5f), 90}),
    CaseName());

TEST_F(StoryScene, a_caught_player_sees_a_death_scene_with_the_score_and_no_hud) {
    start();
    runFrames(1);
    // The score is raised before the death so the death screen and the store have something other
    // than zero to show.
    at<GameController>("/Game")->addScore();
    // The range leaves out its upper end when the two differ, so (0, 3) may draw 0, 1 or 2. The
    // draw is random, and the loop accepts any one of these but exactly one.
    randomDeath::instance->deathStart(Vec2(0, 3));
    int shownDeaths = 0;
    for (int i = 0; i < 8; ++i) {
        const bool on = shown(("/Deaths/Death" + std::to_string(i)).c_str());
        shownDeaths += on;
        if (on) {
            EXPECT_LT(i, 3);
        }
    }
    EXPECT_EQ(shownDeaths, 1);
    EXPECT_FALSE(shown("/Canvas/Hud"));
    EXPECT_EQ(text("/DeathScreen/Score"), "1");
    EXPECT_EQ(store->getInt(keys::kScore), 1);
}

TEST_F(StoryScene, a_death_scenes_menu_button_returns_to_the_menu) {
    start();
    runFrames(1);
    // This call shows Death6, whose own Menu button is the one clicked next.
    randomDeath::instance->deathStartTamara();
    at<Button>("/Deaths/Death6/Menu")->click();
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "menu");
}

TEST_F(StoryScene, walking_into_the_house_shows_its_inside_and_walking_out_the_yard) {
    start();
    auto* terrain = at<Terrain>("/Ground");
    ASSERT_TRUE(terrain);
    placePlayer(Vec3(0.0f, 0.0f, 2.0f));  // in front of the door in the south wall, at z 5
    ASSERT_FALSE(shown("/House/Interior"));
    // A second and a half of walking takes the player from z 2 through the wall line at 5 to
    // beyond 6. Holding S later walks backwards out the same way, as the player never turns.
    holdKey(Key::W, 90);
    EXPECT_GT(obj("/Player")->transform().position().z, 6.0f) << "through the door";
    EXPECT_TRUE(shown("/House/Interior"));
    EXPECT_FALSE(shown("/Yard/Trees"));
    // The trees are switched off twice over indoors: the yard's tree objects are hidden and the
    // terrain's own tree distance goes to 0. Both have to come back outside, the distance as 150.
    EXPECT_EQ(terrain->treeDistance, 0.0f);
    holdKey(Key::S, 90);
    EXPECT_LT(obj("/Player")->transform().position().z, 4.0f);
    EXPECT_FALSE(shown("/House/Interior"));
    EXPECT_TRUE(shown("/Yard/Trees"));
    EXPECT_EQ(terrain->treeDistance, 150.0f);
}

TEST_F(StoryScene, the_north_wall_keeps_the_player_in_the_house) {
    start();
    placePlayer(Vec3(0.0f, 0.0f, 8.0f));
    holdKey(Key::W, 180);
    // The limit comes to 14.46, short of the wall line at 15. Three seconds at the pace of the
    // walk through the door would carry the player from z 8 to past 16, so only the wall can
    // account for a lower figure.
    EXPECT_LT(obj("/Player")->transform().position().z, 15.0f - 0.15f - 0.39f);
    EXPECT_TRUE(shown("/House/Interior"));
}

TEST_F(StoryScene, time_scale_0_stops_the_bar_the_clock_and_the_advertisements) {
    start();
    runFrames(framesOf(10.5));
    const float barBefore = bar();
    world.setTimeScale(0.0f);
    // Two hundred seconds of frames go by with time standing still. Anything that counted real
    // frames or unscaled time would move the clock or show an advertisement here.
    runFrames(framesOf(200));
    EXPECT_EQ(bar(), barBefore);
    EXPECT_EQ(text("/Canvas/Hud/Clock/Seconds"), "10");
    EXPECT_EQ(interstitialsShown(ads), 0);
    world.setTimeScale(1.0f);
    // The clock goes on from where it stood: 10.5 s before the pause and 80 s after it make 90.5
    // s, shown as 1:30. One advertisement falls due within those 80 s.
    runFrames(framesOf(80));
    EXPECT_EQ(text("/Canvas/Hud/Clock/Minutes"), "01");
    EXPECT_EQ(text("/Canvas/Hud/Clock/Seconds"), "30");
    EXPECT_EQ(interstitialsShown(ads), 1);
}

TEST_F(StoryScene, the_menus_play_button_opens_the_story) {
    // The scene is asked for by its index written as text, and the name check confirms that 0 is
    // the menu.
    ASSERT_TRUE(loadScene("0"));
    EXPECT_EQ(world.sceneName(), "menu");
    auto* play = at<Button>("/Canvas/Start");
    ASSERT_TRUE(play);
    play->click();
    runFrames(1);
    EXPECT_EQ(world.sceneName(), "story");
    EXPECT_EQ(world.sceneIndex(), 1);
}

}  // namespace
}  // namespace hs::test
