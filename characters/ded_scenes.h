#pragma once
// Two scenes with the household: Ded's boots, which a chasing Ded drags the player into (the
// household stands down, the scene and its countdown start, the player's controls go), and the
// toilet, from which Zhurik comes out hungry after a time set by the difficulty.
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"

namespace hs {

class AI;
class TimerMiss;

class triggerDedBotinki : public Component {
    HS_COMPONENT(triggerDedBotinki, Component)
  public:
    int32_t sl = 0;
    Handle<Object> controller;
    Handle<Object> dedScene;
    Handle<TimerMiss> timer;
    Handle<AI> aided;

    static void describe(ClassBuilder<triggerDedBotinki>& c);
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

class ToiletController : public Component {
    HS_COMPONENT(ToiletController, Component)
  public:
    Handle<Object> ZHURIK;
    Handle<AI> ai_script;
    Handle<Animator> anim_toilet;
    float timeSrat = 0.0f;
    Handle<Object> golodobj;
    Handle<Object> sratTXT;
    bool sret = false;
    float slozhnost = 0.0f;
    static inline Handle<ToiletController> instance;

    static void describe(ClassBuilder<ToiletController>& c);
    void awake() override { instance = this; }
    void start() override;
    Routine toiletTime();
};

}  // namespace hs
