#pragma once
// Hit points of a survival chaser. Each thrown pie that reaches it costs one; at none left it
// stops, plays its death and is gone five seconds later, and in a survival run it scores, frees
// its place for the spawner and pays once. Its touch still kills the player.
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace hs {

class randomVoiceLizard;

class HP_SNOWMAN : public Component {
    HS_COMPONENT(HP_SNOWMAN, Component)
  public:
    static constexpr float kRemoveAfter = 5.0f;

    int32_t hp = 3;
    Handle<randomVoiceLizard> voice;
    bool dead = false;
    bool isSurv = false;
    Handle<Animator> anim;

    static void describe(ClassBuilder<HP_SNOWMAN>& c);
    void onTriggerEnter(Collider& other) override;

    Routine deathSnow();

  private:
    void die(Collider& by);
};

/// Keeps a fresh chaser harmless: its box collider is enabled only three seconds after it starts.
class SnowmanStart : public Component {
    HS_COMPONENT(SnowmanStart, Component)
  public:
    static constexpr float kHarmlessTime = 3.0f;

    static void describe(ClassBuilder<SnowmanStart>& c);
    void start() override { startRoutine(begin()); }
    Routine begin();
};

}  // namespace hs
