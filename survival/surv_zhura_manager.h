#pragma once
// Buddy survival's end: the death trigger hides the player, shows the death panel with this run's
// catches and the best, kept under "surv1".
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class SurvZhuraManager : public Component {
    HS_COMPONENT(SurvZhuraManager, Component)
  public:
    static constexpr int kSceneIndex = 4;
    static constexpr int kMenuIndex = 0;

    int32_t record = 0;
    int32_t schet = 0;
    Handle<Text> txt_curr;
    Handle<Text> txt_record;
    Handle<Object> deathUI;
    Handle<Object> controller;
    static inline Handle<SurvZhuraManager> instance;

    static void describe(ClassBuilder<SurvZhuraManager>& c);
    void awake() override { instance = this; }

    void death();
    void restart();
    void exit();
};

/// A volume that ends the buddy run when the player walks into it.
class deathTrigger : public Component {
    HS_COMPONENT(deathTrigger, Component)
  public:
    static void describe(ClassBuilder<deathTrigger>&) {}
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
