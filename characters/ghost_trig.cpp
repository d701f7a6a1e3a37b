#include "characters/ghost_trig.h"

#include "characters/random_death.h"
#include "core/game_controller.h"
#include "core/player_tags.h"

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
        if (surv || (gc && gc->slozhnost != 0)) {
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
}

Routine GhostTrig::deathGena() {
    co_await waitSeconds(kFadeInSurvival);
    world().destroy(&object());
}

}  // namespace hs
