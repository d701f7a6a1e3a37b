#pragma once
// A small quest world: the game controller with its bar, the eight death scenes, the player's two
// colliders, and a quest manager whose seven quests each have an object, a waypoint and a start
// trigger, with the props, counters and countdowns the program starts.
#include <string>

#include "characters/random_death.h"
#include "core/game_controller.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_manager.h"
#include "quests/quest_trigger_start.h"
#include "tests/support/game_world.h"

namespace hs::test {

/// The scene; `manager` holds extra fields of the quest manager (a JSON object's inner part).
std::string questScene(const std::string& manager = R"("questProgram": [0, 1, 2, 3, 4, 5, 6])");

/// The objects a quest's play needs around it, as a JSON list's inner part: the game controller
/// with its bar and score label, the eight death scenes, and a quest manager that runs quest
/// `quest` (its object at `questPath`) first, with `manager` added to its fields.
std::string programObjects(int quest, const std::string& questPath, const std::string& manager = "");

class QuestWorld : public GameWorld {
  protected:
    /// Loads the scene and runs the first frame (the start steps).
    void start(const std::string& manager = R"("questProgram": [0, 1, 2, 3, 4, 5, 6])");

    QuestManager& qm() const { return *QuestManager::instance; }
    GameController& gc() const { return *GameController::instance; }
    Collider& playerBody() const { return *at<CapsuleCollider>("/Player/Body"); }
    bool shown(const std::string& path) const { return obj(path)->activeInHierarchy(); }
    float bar() const { return gc().barAgressive->fillAmount(); }
    void setBar(float v) const { gc().barAgressive->setFillAmount(v); }
    /// The player walks into the start trigger of the quest now offered.
    void enterOfferedTrigger();
};

}  // namespace hs::test
