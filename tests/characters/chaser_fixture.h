/*
 * Builds the JSON text of a scene around one configurable chaser and wraps it in a GameWorld
 * fixture. A test first calls open() with any extra chaser fields; that loads the scene, finds the
 * controller and the chaser and runs one frame. After that, household() writes the controller's
 * flags and placePlayer() moves the target. The test then runs frames and reads the outcome
 * through chaserAt(), shownDeaths() and bar().
 */
#pragma once
// A small fenced yard for the chasers: a navigation floor, a closed pen the household cannot get
// into, three waypoints tagged "wp", the player (still: no controller moves it), a game
// controller that runs no routines (tests set its flags), the death scenes and the player's
// remark voice. One chaser, Gena by default, with its voice, animator and trigger.
#include <string>

#include "characters/ai.h"
#include "characters/nikita_voice.h"
#include "characters/random_death.h"
#include "characters/random_voice_lizard.h"
#include "core/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_world.h"

namespace hs::test {

// The extra fields are pasted as raw text behind the last field of the AI component, so they must
// be empty or begin with a comma, such as , "distance_patrol": 5.
inline std::string chaserScene(const std::string& chaserFields = "") {
    // The default group is left out when the caller names one, as the object would otherwise hold
    // the key twice. This is a plain text search: the word anywhere in the fields, even inside a
    // value, drops the default.
    const std::string group =
        chaserFields.find("waypoints_group") == std::string::npos ? R"(, "waypoints_group": "wp")" : "";
    // The pen walls are centred 3 units from (20, 0, 20) and are 6.4 long and 0.4 thick. The outer
    // face of E is at 3 + 0.2 = 3.2, where N and S also end, so the corners close without a gap.
    // The tagged props wait at y = -20, well below the ground, whose top is at y = 0.
    return R"({"objects": [
    {"name": "Ground", "components": [{"class": "BoxCollider", "size": [60, 1, 60], "center": [0, -0.5, 0]},
        {"class": "NavMeshSurface"}]},
    {"name": "Pen", "position": [20, 0, 20], "children": [
        {"name": "N", "position": [0, 0, 3], "components": [{"class": "BoxCollider", "size": [6.4, 2, 0.4], "center": [0, 1, 0]}]},
        {"name": "S", "position": [0, 0, -3], "components": [{"class": "BoxCollider", "size": [6.4, 2, 0.4], "center": [0, 1, 0]}]},
        {"name": "E", "position": [3, 0, 0], "components": [{"class": "BoxCollider", "size": [0.4, 2, 6.4], "center": [0, 1, 0]}]},
        {"name": "W", "position": [-3, 0, 0], "components": [{"class": "BoxCollider", "size": [0.4, 2, 6.4], "center": [0, 1, 0]}]}]},
    {"name": "W1", "tag": "wp", "position": [-15, 0, -15]},
    {"name": "W2", "tag": "wp", "position": [15, 0, -15]},
    {"name": "W3", "tag": "wp", "position": [-15, 0, 12]},
    {"name": "Solo", "tag": "solo", "position": [10, 0, -10]},
    {"name": "Player", "tag": "Player", "position": [0, 0, 25],
     "components": [{"class": "CharacterController", "center": [0, 1, 0]}],
     "children": [{"name": "Body", "tag": "Player1", "components": [
        {"class": "CapsuleCollider", "isTrigger": true, "radius": 0.5, "height": 1.8, "center": [0, 0.9, 0]}]}]},
    {"name": "Game", "components": [{"class": "GameController", "enabled": false, "slozhnost": 2,
        "barAgressive": "/Bar"}, {"class": "randomDeath",
        "death": ["/D0", "/D1", "/D2", "/D3", "/D4", "/D5", "/D6", "/D7"]}]},
    {"name": "Bar", "components": [{"class": "Image", "fillAmount": 0}]},
    {"name": "D0", "active": false}, {"name": "D1", "active": false},
    {"name": "D2", "active": false}, {"name": "D3", "active": false},
    {"name": "D4", "active": false}, {"name": "D5", "active": false},
    {"name": "D6", "active": false}, {"name": "D7", "active": false},
    {"name": "Remarks", "components": [{"class": "AudioSource"},
        {"class": "NikitaVoice", "aud": "/Remarks", "clips": ["player_remark1", "player_remark2"]}]},
    {"name": "Chaser", "position": [0, 0, -10], "components": [
        {"class": "NavMeshAgent", "speed": 4, "radius": 0.4, "angularSpeed": 360},
        {"class": "CapsuleCollider", "isTrigger": true, "radius": 0.8, "height": 1.8, "center": [0, 0.9, 0]},
        {"class": "AudioSource"},
        {"class": "randomVoiceLizard", "aud": "/Chaser", "timer": 5,
         "voices": ["chaser_mutter"], "voices_kick": ["chaser_cry1", "chaser_cry2"]},
        {"class": "AI", "gena": true, "distance_patrol": 12,
         "anim": "/Chaser/Look", "voice": "/Chaser")" +
           group + chaserFields + R"(}],
     "children": [{"name": "Look", "components": [{"class": "Animator", "controller": "character"}]}]},
    {"name": "Stone", "tag": "kamen", "position": [0, -20, 0], "components": [{"class": "BoxCollider"}]},
    {"name": "Stone2", "tag": "kamen2", "position": [3, -20, 0], "components": [{"class": "BoxCollider"}]},
    {"name": "Mug", "tag": "mug", "position": [6, -20, 0], "components": [{"class": "BoxCollider"}]},
    {"name": "Cucumber", "tag": "ogurez", "position": [9, -20, 0], "components": [{"class": "BoxCollider"}]},
    {"name": "Droppings", "tag": "kaka", "position": [12, -20, 0], "components": [
        {"class": "BoxCollider", "isTrigger": true}, {"class": "AudioSource", "clip": "squelch"},
        {"class": "kakashkaTrigger"}]}
]})";
}

class ChaserYard : public GameWorld {
  protected:
    // An ASSERT returns only from open(), so after a failed load the calling test carries on with
    // gc and ai still null unless it checks HasFatalFailure().
    void open(const std::string& chaserFields = "") {
        const Status s = load(chaserScene(chaserFields));
        ASSERT_TRUE(s) << s.message();
        gc = at<GameController>("/Game");
        ai = at<AI>("/Chaser");
        ASSERT_TRUE(gc && ai);
        runFrames(1);
    }
    /// The household's mood, as the game controller would leave it.
    void household(bool agressive, bool quest = false, bool strong = false, int difficulty = 2) {
        // Each call writes all four flags, so an omitted argument resets its flag: household(true)
        // also clears questProcess and nakachan and puts slozhnost back to 2.
        gc->isAgressive = agressive;
        gc->questProcess = quest;
        gc->nakachan = strong;
        gc->slozhnost = difficulty;
    }
    // The player jumps there at once, and its child Body, the trigger tagged Player1, moves along.
    void placePlayer(Vec3 p) { obj("/Player")->transform().setPosition(p); }
    Vec3 chaserAt() const { return obj("/Chaser")->transform().position(); }
    // Indices come in ascending order; an empty list means no death was shown, and two entries
    // mean that two scenes are up together.
    std::vector<int> shownDeaths() const {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (obj("/D" + std::to_string(i))->activeSelf()) out.push_back(i);
        return out;
    }
    // Reads the same image that the controller is given as barAgressive.
    float bar() const { return at<Image>("/Bar")->fillAmount(); }

    // Both stay null until open() succeeds. They point into the loaded scene, which the fixture
    // does not free here.
    GameController* gc = nullptr;
    AI* ai = nullptr;
};

}  // namespace hs::test
