/*
 * Runs two household scenes: a trigger box that follows a chaser's state, and a timed release from
 * the toilet. The box is switched from the chaser's patrool flag in update(), and the player's
 * entry then swaps the chaser and the controls for the scene and its countdown. The toilet's wait
 * is picked in start() from the saved difficulty, so start() has to run before toiletTime() reads
 * timeSrat.
 */
#include "characters/ded_scenes.h"

#include "characters/ai.h"
#include "core/game_controller.h"
#include "core/player_tags.h"
#include "core/saved_keys.h"
#include "platform/store/saved_state.h"
#include "quests/timer_miss.h"

namespace hs {

void triggerDedBotinki::describe(ClassBuilder<triggerDedBotinki>& c) {
    c.field("sl", &triggerDedBotinki::sl)
        .field("controller", &triggerDedBotinki::controller)
        .field("dedScene", &triggerDedBotinki::dedScene)
        .field("timer", &triggerDedBotinki::timer)
        .field("aided", &triggerDedBotinki::aided);
}

void triggerDedBotinki::awake() {
    sl = prefs().getInt(keys::kSl, 0);
}

void triggerDedBotinki::update() {
    // Armed exactly while Ded chases.
    auto* box = object().getComponent<BoxCollider>();
    const bool chasing = aided && !aided->patrool;
    // Written only on a change. Without aided the box is held off.
    if (box && box->enabled() != chasing) box->setEnabled(chasing);
}

void triggerDedBotinki::onTriggerEnter(Collider& other) {
    // With sl at 0, which is also the fallback in awake() when nothing is saved, the touch does
    // nothing.
    if (!other.object().compareTag(kPlayer1Tag) || sl == 0) return;
    if (GameController* gc = GameController::instance.get()) gc->questProcess = true;
    if (dedScene) dedScene->setActive(true);
    if (timer) timer->timeStart();
    if (controller) controller->setActive(false);
    if (aided) aided->object().setActive(false);
}

void ToiletController::describe(ClassBuilder<ToiletController>& c) {
    c.field("ZHURIK", &ToiletController::ZHURIK)
        .field("ai_script", &ToiletController::ai_script)
        .field("anim_toilet", &ToiletController::anim_toilet)
        .field("timeSrat", &ToiletController::timeSrat)
        .field("golodobj", &ToiletController::golodobj)
        .field("sratTXT", &ToiletController::sratTXT)
        .field("sret", &ToiletController::sret)
        .field("slozhnost", &ToiletController::slozhnost)
        .routine("toiletTime", &ToiletController::toiletTime);
}

void ToiletController::start() {
    constexpr float kInside[] = {60.0f, 50.0f, 35.0f, 25.0f, 15.0f};
    const int sl = prefs().getInt(keys::kSl, 2);
    slozhnost = static_cast<float>(sl);
    // A saved value outside 0 to 4 has no entry, and timeSrat keeps what it had. The fallback of 2
    // gives 35 seconds.
    if (sl >= 0 && sl < 5) timeSrat = kInside[sl];
}

Routine ToiletController::toiletTime() {
    co_await waitSeconds(timeSrat);
    // Only until the game controller sets the chasers' speeds again, a second at most.
    // His own agent: he may not have started yet, shut in as he is.
    if (ai_script)
        if (auto* agent = ai_script->object().getComponent<NavMeshAgent>()) agent->speed *= 0.5f;
    // Each handle is tested on its own, so a scene that lacks one of these objects still gets the
    // other changes.
    if (golodobj) golodobj->setActive(true);
    if (sratTXT) sratTXT->setActive(false);
    sret = false;
    if (ZHURIK) ZHURIK->setActive(true);
    if (anim_toilet) anim_toilet->play("idle");
}

}  // namespace hs
