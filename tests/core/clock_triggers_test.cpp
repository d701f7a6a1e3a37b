/*
 * Walks the player's two colliders into the game's triggers and checks what changes in the clock,
 * the controller, the player and the loaded scene. SetUp loads one shared scene and runs a frame,
 * so the clock and the controller have started before a test calls enterTrigger. Changes to fields
 * are checked straight after that call, while the growth of the bar and a scene load need further
 * frames first. The collider tagged Player should set the triggers off; the one tagged Player1 is
 * the counter-example.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game_controller.h"
#include "core/game_start_script.h"
#include "core/load_level_trig.h"
#include "core/stop_control_trig.h"
#include "core/stop_game_trigger.h"
#include "core/stop_timer_trigger.h"
#include "core/timer_game.h"
#include "player/first_person_controller.h"
#include "tests/support/game_triggers.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// The player's two colliders, a clock, a controller and one of each trigger, each trigger well
// away from the player and the others.
const char* kTriggerScene = R"({"objects": [
    {"name": "Player", "tag": "Player", "components": [
        {"class": "CharacterController"}, {"class": "ControlInputs"},
        {"class": "FirstPersonController"}],
     "children": [{"name": "Body", "tag": "Player1", "components": [
        {"class": "CapsuleCollider", "isTrigger": true}]}]},
    {"name": "Clock", "components": [{"class": "timerGame", "currObj": "/Current"}]},
    {"name": "Current", "active": false},
    {"name": "Game", "components": [{"class": "GameController", "barAgressive": "/Bar"}]},
    {"name": "Bar", "components": [{"class": "Image", "fillAmount": 0}]},
    {"name": "Pause", "position": [10, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
                    {"class": "stopTimerTrigger", "stop": true}]},
    {"name": "Resume", "position": [20, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
                    {"class": "stopTimerTrigger", "stop": false}]},
    {"name": "End", "position": [30, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "stopGameTrigger"}]},
    {"name": "StartOff", "position": [40, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
                    {"class": "gamestartscript", "gamecontrol": "/Game"}]},
    {"name": "StartOn", "position": [50, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
                    {"class": "gamestartscript", "gamecontrol": "/Game", "gcont": true}]},
    {"name": "ToMenu", "position": [60, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
                    {"class": "LoadLevelTrig", "sceneIndex": 3}]},
    {"name": "Freeze", "position": [70, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
                    {"class": "stopControlTrig", "controller": "/Player"}]}
]})";

// Records which scenes were asked for, and loads an empty one.
class RecordingScenes : public SceneSource {
  public:
    // Keeps the request as text, so a scene index of 3 arrives here as "3", and answers with a
    // scene that holds no objects. Its name "loaded" lets a test tell that the switch took place.
    Status load(World& w, std::string_view nameOrIndex) override {
        asked.emplace_back(nameOrIndex);
        return loadSceneText(w, R"({"name": "loaded", "objects": []})", "loaded.json");
    }
    std::vector<std::string> asked;
};

class ClockTriggers : public GameWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load(kTriggerScene));
        // Start code runs in this frame: the clock picks its difficulty and the controller begins
        // its one-second loop. A test that then runs 60 frames sees the first growth of the bar.
        runFrames(1);
        player = at<CharacterController>("/Player");
        body = at<CapsuleCollider>("/Player/Body");
        clock = at<timerGame>("/Clock");
        ASSERT_TRUE(player && body && clock);
    }
    template <class T>
    T& trigger(const char* path) {
        T* t = at<T>(path);
        // Fatal gtest assertions only work in functions returning void, so a missing trigger is
        // caught by HS_ASSERT before the dereference.
        HS_ASSERT(t, "the trigger is in the scene");
        return *t;
    }
    float bar() const { return at<Image>("/Bar")->fillAmount(); }

    // Both are held as Collider so that either can be passed to enterTrigger; they differ in the
    // tag of their object, Player here and Player1 for body.
    Collider* player = nullptr;
    Collider* body = nullptr;
    timerGame* clock = nullptr;
};

TEST_F(ClockTriggers, one_trigger_pauses_the_clock_and_another_resumes_it) {
    enterTrigger(trigger<stopTimerTrigger>("/Pause"), *player);
    EXPECT_TRUE(clock->stop);
    enterTrigger(trigger<stopTimerTrigger>("/Resume"), *player);
    EXPECT_FALSE(clock->stop);
}

TEST_F(ClockTriggers, time_void_does_what_entering_does) {
    trigger<stopTimerTrigger>("/Pause").timeVoid();
    EXPECT_TRUE(clock->stop);
}

TEST_F(ClockTriggers, the_triggers_answer_the_player_tag_only_not_player1) {
    enterTrigger(trigger<stopTimerTrigger>("/Pause"), *body);
    enterTrigger(trigger<stopGameTrigger>("/End"), *body);
    enterTrigger(trigger<LoadLevelTrig>("/ToMenu"), *body);
    // The move must not be zero here, or a trigger that cleared it would go unnoticed.
    at<ControlInputs>("/Player")->move = Vec2(1.0f, 0.0f);
    enterTrigger(trigger<stopControlTrig>("/Freeze"), *body);
    EXPECT_FALSE(clock->stop);
    EXPECT_FALSE(obj("/Current")->activeSelf());
    EXPECT_EQ(at<ControlInputs>("/Player")->move, Vec2(1.0f, 0.0f));
    // A scene load waits for the end of the frame, so without this frame the check on /Clock would
    // pass even if /ToMenu had answered.
    runFrames(1);
    EXPECT_TRUE(obj("/Clock")) << "no scene load was asked for";
}

TEST_F(ClockTriggers, the_end_trigger_finishes_the_game) {
    enterTrigger(trigger<stopGameTrigger>("/End"), *player);
    EXPECT_TRUE(clock->stop);
    EXPECT_TRUE(obj("/Current")->activeSelf());
    // No difficulty was saved, so the clock counts as difficulty 2 and marks slzh2.
    EXPECT_EQ(store->getInt("slzh2"), 1);
}

TEST_F(ClockTriggers, a_game_start_trigger_with_its_flag_off_does_nothing) {
    enterTrigger(trigger<gamestartscript>("/StartOff"), *player);
    runFrames(60);
    // One step, about 0.0165, is the controller's own first run; a second running copy would have
    // made it two.
    EXPECT_EQ(bar(), 1.1f * 0.015f);
}

TEST_F(ClockTriggers, a_game_start_trigger_with_its_flag_on_starts_a_second_copy) {
    // Two entries but one extra copy: the controller's own step plus one more give about 0.033,
    // where a start from both colliders would give three steps.
    enterTrigger(trigger<gamestartscript>("/StartOn"), *body);
    enterTrigger(trigger<gamestartscript>("/StartOn"), *player);
    runFrames(60);
    EXPECT_EQ(bar(), 1.1f * 0.015f + 1.1f * 0.015f);
}

TEST_F(ClockTriggers, the_scene_loading_trigger_replaces_the_scene_at_the_end_of_the_frame) {
    RecordingScenes source;
    world.setSceneSource(&source);
    enterTrigger(trigger<LoadLevelTrig>("/ToMenu"), *player);
    EXPECT_TRUE(obj("/Clock")) << "not inside the trigger call";
    runFrames(1);
    ASSERT_EQ(source.asked, std::vector<std::string>{"3"});
    EXPECT_EQ(world.sceneName(), "loaded");
    // The lookup goes by path because the clock pointer belongs to the scene that was just
    // replaced.
    EXPECT_FALSE(obj("/Clock"));
}

TEST_F(ClockTriggers, the_freeze_trigger_stops_the_players_current_walk) {
    auto* fpc = at<FirstPersonController>("/Player");
    at<ControlInputs>("/Player")->move = Vec2(0.0f, 1.0f);
    fpc->isrun = true;
    const Vec3 before = obj("/Player")->transform().position();
    runFrames(10);
    // Without this check the later comparison would also hold for a player that never moved.
    EXPECT_NE(obj("/Player")->transform().position(), before) << "walking before the trigger";
    enterTrigger(trigger<stopControlTrig>("/Freeze"), *player);
    EXPECT_EQ(at<ControlInputs>("/Player")->move, Vec2(0.0f));
    EXPECT_FALSE(fpc->isrun);
    const Vec3 stopped = obj("/Player")->transform().position();
    runFrames(10);
    // The walk stops at once; gravity goes on, and this scene has no floor to stand on.
    const Vec3 now = obj("/Player")->transform().position();
    EXPECT_EQ(Vec2(now.x, now.z), Vec2(stopped.x, stopped.z));
}

}  // namespace
}  // namespace hs::test
