#pragma once
// The story scene with a fixed quest program, and a player who acts only through input events:
// keys to walk, the mouse dragged over the look panel to turn, keys and taps on the on-screen
// controls to play.
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "quests/quest_manager.h"
#include "tests/support/game_world.h"

namespace hs::test {

class StoryQuests : public GameWorld {
  protected:
    /// Loads the story with the program starting at `first` (then the others in order) and runs
    /// its first frame.
    void startWith(int first);

    QuestManager& qm() const { return *QuestManager::instance; }
    GameController& gc() const { return *GameController::instance; }
    Vec3 player() const { return obj("/Player")->transform().position(); }
    Vec3 eye() const { return obj("/Player/CameraTarget")->transform().position(); }
    float yaw() const;
    bool shown(const std::string& path) const { return obj(path)->activeInHierarchy(); }

    /// Puts the player on the ground at a point (the walk to the quest begins there).
    void placeAt(Vec3 p);
    /// Drags the mouse over the look panel until the view faces `degrees` (from +Z towards +X).
    void turnTo(float degrees);
    /// Turns towards a point in the ground plane.
    void face(Vec3 p);
    /// Walks with W towards a point, re-aiming as it goes, until within `near` of it; false if it
    /// is not reached within `seconds`.
    bool walkTo(Vec3 p, float near = 0.25f, float seconds = 20.0f);
    /// Holds a key for a number of frames.
    void press(Key k, int frames = 1);
    /// Runs frames until the score reaches `score` or the time runs out; true if it did.
    bool runUntilScore(int score, float seconds);

    /// The checks every won quest shares: the score, the calm, the quest hidden, the next offered.
    void expectWon(int quest, const char* questObject);
};

}  // namespace hs::test
