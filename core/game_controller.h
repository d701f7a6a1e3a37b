#pragma once
// The game-wide state of a play scene: difficulty, aggression bar, chaser speed, finished quests
// and the flags through which quests and staged scenes calm the household. Once a second the bar
// grows (unless a quest runs) and decides how aggressive, fast and far-seeing the chasers are;
// every 90 seconds an interstitial is asked for.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class AI;

class GameController : public Component {
    HS_COMPONENT(GameController, Component)
  public:
    // Bar levels, on the bar's value after the second's growth.
    static constexpr float kAgressiveLevel = 0.3f;
    static constexpr float kMidLevel = 0.5f;
    static constexpr float kHighLevel = 0.85f;
    static constexpr float kGrowthStep = 0.015f;
    static constexpr float kAdsPeriod = 90.0f;

    Handle<Object> buttonReward;
    bool isLazerDestroy = false;
    bool nakachan = false;
    bool storyMode = false;
    Handle<Text> text_score;
    int32_t score = 0;
    bool questProcess = false;
    float viewIndex = 0.0f;
    bool isAgressive = false;
    Handle<Image> barAgressive;
    Handle<Object> predImage;
    float speed = 0.0f;
    int32_t slozhnost = 0;
    float x = 0.0f;
    float y = 1.0f;
    std::vector<Handle<AI>> aimobs;
    static inline Handle<GameController> instance;

    static void describe(ClassBuilder<GameController>& c);
    void awake() override { instance = this; }
    void start() override { startGame(); }

    /// Reads the difficulty, takes the growth rate and speed from its table and starts one more
    /// copy of each of the two repeating routines.
    void startGame();
    /// One more finished quest, shown at once.
    void addScore();
    /// 0 lowers the bar by 0.5 (the quest program wrapped), 1 by 0.25; any other index does
    /// nothing.
    void agressiveMINUS(int index);
    /// A calming rewarded video was watched: the bar falls by 0.3.
    void rewarded();

    Routine barBar();
    Routine adsTimer();

  private:
    void lowerBar(float by);
};

}  // namespace hs
