#pragma once
// The shooting range's hits: each target takes one bullet (tag "bullet"), plays its hit and stops
// reacting until the range opens again; seven hits win the quest.
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class SchetKills : public Component {
    HS_COMPONENT(SchetKills, Component)
  public:
    static constexpr int kTarget = 7;

    int32_t kills = 0;
    Handle<Text> txt_kill;
    static inline Handle<SchetKills> instance;

    static void describe(ClassBuilder<SchetKills>& c);
    void awake() override { instance = this; }

    void killad();
    void obnullKill();
};

class hitMobTrigger : public Component {
    HS_COMPONENT(hitMobTrigger, Component)
  public:
    static void describe(ClassBuilder<hitMobTrigger>&) {}
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
