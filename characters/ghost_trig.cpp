#include "characters/ghost_trig.h"

#include "characters/ghost.h"

#include "characters/random_death.h"
#include "core/game_controller.h"
#include "core/player_tags.h"
#include "survival/death_surv_manager.h"
#include "survival/swan_survival.h"

namespace hs {

void GhostTrig::describe(ClassBuilder<GhostTrig>& c) {
    c.field("kakaPoint", &GhostTrig::kakaPoint)
        .field("kakaxa", &GhostTrig::kakaxa)
        .field("anim", &GhostTrig::anim)
        .field("player", &GhostTrig::player)
        .field("screamer", &GhostTrig::screamer)
        .field("deathUI", &GhostTrig::deathUI)
        .field("surv", &GhostTrig::surv)
        .routine("deathTimer", &GhostTrig::deathTimer)
        .routine("deathGena", &GhostTrig::deathGena);
}

void GhostTrig::start() {
    if (!surv) return;
    player = world().findWithTag(kContTag);
    if (deathSurvManager* m = deathSurvManager::instance.get()) {
        deathUI = m->dpanel;
        screamer = m->dscream;
    }
}

void GhostTrig::onTriggerEnter(Collider& other) {
    const Object& o = other.object();
    const bool spin = o.compareTag("kamen") || o.compareTag("mug") || o.compareTag("ogurez");
    if (spin && anim) anim->play("rotate");
    if (o.compareTag("kamen") && surv) startRoutine(deathGena());
    if (o.compareTag("ogurez") && kakaxa && kakaPoint)
        world().instantiate(*kakaxa, kakaPoint->transform().position(), kakaPoint->transform().rotation());
    if (o.compareTag(kPlayer1Tag)) {
        // Neither the household's mood nor a quest stops the ghost; only the easiest difficulty.
        const GameController* gc = GameController::instance.get();
        // In the arena the player's body stays where it was caught: a player already caught
        // (controls gone, or the panel up) is not frightened again.
        const bool caught = surv && ((player && !player->activeSelf()) || (deathUI && deathUI->activeSelf()));
        if (!caught && (surv || (gc && gc->slozhnost != 0))) {
            if (player) player->setActive(false);
            if (screamer) screamer->setActive(true);
            startRoutine(deathTimer());
        }
    }
}

Routine GhostTrig::deathTimer() {
    co_await waitSeconds(kFright);
    if (screamer) screamer->setActive(false);
    if (randomDeath* d = randomDeath::instance.get()) d->deathStartGena();
    co_await waitSeconds(kPanelAfter);
    if (deathUI) deathUI->setActive(true);
    if (surv)
        if (deathSurvManager* m = deathSurvManager::instance.get()) m->death();
}

Routine GhostTrig::deathGena() {
    co_await waitSeconds(kFadeInSurvival);
    if (deathSurvManager* m = deathSurvManager::instance.get()) m->addSchet();
    if (swanSurvival* s = swanSurvival::instance.get()) --s->count;
    // The whole ghost goes at once, its home with its body, and can be kept for the next one.
    Object* home = object().parent();
    world().destroy(home && home->getComponent<Ghost>() ? home : &object());
}

}  // namespace hs
