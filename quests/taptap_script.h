#pragma once
// The tap minigame. A stage's power bar drains every tenth of a second; each tap fills it a
// little, and each time it is filled above 0.95 the partner pushes once and the bar falls back.
// A stage hands over to the next stage at its number of pushes, or, as the last of its chain,
// wins the quest two seconds later. The quest draws one of several alternative games.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class TimerMiss;

class taptapScript : public Component {
    HS_COMPONENT(taptapScript, Component)
  public:
    static constexpr float kPushLevel = 0.95f;
    static constexpr float kAfterPush = 0.05f;

    Handle<Image> img_bar;
    float barPlus = 0.0f;
    float barMinus = 0.0f;
    int32_t count = 0;
    int32_t count_targ = 0;
    Handle<Text> txt_count;
    Handle<Animator> animDrug;
    Handle<Object> currentQuest;
    Handle<Object> nextQuest;
    bool isfinish = false;
    Handle<Object> tapPanelFinish;
    static inline Handle<taptapScript> instance;

    static void describe(ClassBuilder<taptapScript>& c);
    void awake() override { instance = this; }

    /// One tap on the action button.
    void clickZombie();
    /// Resets the stage's pushes and starts its drain.
    void obnull();
    /// Starts the drain and keeps the pushes.
    void startFroggy();

    Routine drain();
    Routine finishing();

  private:
    void next();
};

/// The tap quest's starter: one alternative game drawn at random, its panel and its countdown.
class randomQuestClick : public Component {
    HS_COMPONENT(randomQuestClick, Component)
  public:
    std::vector<Handle<Object>> qclick;
    std::vector<Handle<Object>> cliclpanel;
    std::vector<Handle<TimerMiss>> timers;
    std::vector<Handle<taptapScript>> taptapScripts;

    static void describe(ClassBuilder<randomQuestClick>& c);
    void questStart();
};

}  // namespace hs
