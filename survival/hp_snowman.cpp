/*
 * Counts pie hits on a chaser and carries out its death. The trigger handler lowers hp and passes
 * the last pie to die(), which halts movement, starts the delayed removal and settles the run's
 * score, spawner place and money. SnowmanStart is a separate component that delays the chaser's
 * box collider.
 */
#include "survival/hp_snowman.h"

#include "characters/ai.h"
#include "characters/nikita_voice.h"
#include "characters/random_voice_lizard.h"
#include "core/money_controller.h"
#include "core/player_tags.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"
#include "survival/swan_survival.h"

namespace hs {

void HP_SNOWMAN::describe(ClassBuilder<HP_SNOWMAN>& c) {
    c.field("hp", &HP_SNOWMAN::hp)
        .field("voice", &HP_SNOWMAN::voice)
        .field("dead", &HP_SNOWMAN::dead)
        .field("isSurv", &HP_SNOWMAN::isSurv)
        .field("anim", &HP_SNOWMAN::anim)
        .routine("deathSnow", &HP_SNOWMAN::deathSnow);
}

void HP_SNOWMAN::onTriggerEnter(Collider& other) {
    Object& o = other.object();
    if (o.compareTag("kamen")) {
        // From the default 3, the first two pies leave 2 and 1, and the third reaches 0 and calls
        // die().
        --hp;
        // A pie that leaves the chaser standing stays where it fell.
        if (hp <= 0) die(other);
    }
    if (o.compareTag(kPlayer1Tag))
        if (AI* ai = object().getComponent<AI>()) ai->deathPlayer();
}

void HP_SNOWMAN::die(Collider& by) {
    if (AI* ai = object().getComponent<AI>()) {
        if (ai->nav) ai->nav->setStopped(true);
        // The chaser thinks no more: it would take its running pose back over the fall.
        ai->setEnabled(false);
    } else if (auto* nav = object().getComponent<NavMeshAgent>()) {
        nav->setStopped(true);
    }
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
    if (anim) anim->play("death");
    startRoutine(deathSnow());
    if (voice) voice->kickv();
    // dead guards the score, the place in count and the payment, so they are given once for each
    // chaser.
    if (isSurv && !dead) {
        dead = true;
        if (NikitaVoice* n = NikitaVoice::instance.get()) n->audPlay();
        if (swanSurvival* s = swanSurvival::instance.get()) {
            s->addSCHET();
            --s->count;
        }
        if (MoneyController* m = MoneyController::instance.get()) m->updateMoneySurv();
    }
    world().destroy(&by.object());
}

Routine HP_SNOWMAN::deathSnow() {
    co_await waitSeconds(kRemoveAfter);
    world().destroy(&object());
}

void SnowmanStart::describe(ClassBuilder<SnowmanStart>& c) {
    c.routine("start", &SnowmanStart::begin);
}

// Only switches the collider on, so the harmless time depends on the chaser being made with its
// box collider disabled.
Routine SnowmanStart::begin() {
    co_await waitSeconds(kHarmlessTime);
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(true);
}

}  // namespace hs
