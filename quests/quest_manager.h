#pragma once
// The story's quest program: one quest offered at a time (its waypoint and start trigger shown),
// started when the player walks into the trigger, finished when the quest's own play reports a
// win. A finished quest scores a point and calms the household; after the last quest of a pass
// the program is shuffled again and the household calms down twice as much.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace hs {

class TimerMiss;
class timerWin;
class randomQuestClick;
class triggerPosRand;

class QuestManager : public Component {
    HS_COMPONENT(QuestManager, Component)
  public:
    // Quest indices.
    static constexpr int kFloor = 0;
    static constexpr int kTap = 1;
    static constexpr int kCheckpoints = 2;
    static constexpr int kWait = 3;
    static constexpr int kGrass = 4;
    static constexpr int kShooting = 5;
    static constexpr int kWheels = 6;
    static constexpr int kPistolAmmo = 8;

    bool randomize = false;
    std::vector<Handle<Object>> quests;
    std::vector<Handle<Object>> waypoints;
    std::vector<Handle<Object>> triggersMiss;
    Handle<Object> playerController;
    std::vector<int32_t> arrayDef{0, 1, 2, 3, 4, 5, 6};
    std::vector<int32_t> questProgram;
    int32_t rand = 0;
    int32_t index = 0;
    Handle<Object> shvabra;
    std::vector<Handle<Object>> gryaz;
    Handle<TimerMiss> timeq1;
    Handle<randomQuestClick> quest2Script;
    Handle<TimerMiss> timeq3;
    Handle<triggerPosRand> randtrig;
    Handle<timerWin> timeQ4;
    Handle<TimerMiss> timeq5;
    Handle<Object> brush;
    std::vector<Handle<Object>> misheny;
    Handle<Object> shetka;
    std::vector<Handle<Object>> gryazgov;
    Handle<TimerMiss> timeq6;
    Handle<Object> dedovTrigger;
    Handle<Animator> animWin;
    static inline Handle<QuestManager> instance;

    static void describe(ClassBuilder<QuestManager>& c);
    void awake() override { instance = this; }
    void start() override;

    /// Starts the quest now offered; with `iscont` false the player's controller is hidden
    /// until the quest is won.
    void startQuest(bool iscont);
    /// Scores the running quest, hides its objects and offers the next quest of the program.
    void finishQuest();
    /// Offers the quest at the current program position.
    void randomQuest();
    /// Hides every waypoint and every start trigger.
    void falseWayp();
    /// The grandfather's scene has ended: three seconds later his trigger is back and the
    /// household may grow restless again.
    void triggerDedActive();
    Routine dedActive();

    /// Shuffles in place: each position takes a random entry from itself to the end.
    static void Mix(std::vector<int32_t>& a);

  private:
    void showEntry(const std::vector<Handle<Object>>& list, int i, bool on);
};

}  // namespace hs
