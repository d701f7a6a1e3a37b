/*
 * Ends play in one pass, on a player's entry or a direct endPlay call: the HUD goes first, then
 * input, then the household's aggression, and the result objects open last. Each handle is tested
 * on its own, so a scene may leave some unset.
 */
#include "core/story_end.h"

#include "core/game_controller.h"
#include "core/player_tags.h"
#include "core/timer_game.h"
#include "platform/world3d/colliders.h"

namespace hs {

void StoryEnd::describe(ClassBuilder<StoryEnd>& c) {
    c.field("hide", &StoryEnd::hide)
        .field("show", &StoryEnd::show)
        .field("input", &StoryEnd::input)
        .field("controls", &StoryEnd::controls)
        .field("ended", &StoryEnd::ended)
        .op("endPlay", &StoryEnd::endPlay);
}

void StoryEnd::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) endPlay();
}

void StoryEnd::endPlay() {
    ended = true;
    for (const Handle<Object>& o : hide)
        if (o) o->setActive(false);
    if (input) input->setEnabled(false);
    // Cleared after the input is disabled, so a stick or button held at that moment does not stay
    // in force.
    if (controls) {
        controls->MoveInput(Vec2(0.0f));
        controls->LookInput(Vec2(0.0f));
        controls->JumpInput(false);
        controls->SprintInput(false);
    }
    // The bar grows only while no quest runs, and the chasers stand down for a quest as well.
    if (GameController* gc = GameController::instance.get()) gc->questProcess = true;
    // Needs finishGame to have run already, since that writes the same labels without padding: 3
    // and 7 become 03 and 07 here.
    if (timerGame* clock = timerGame::instance.get()) {
        showTwoDigits(clock->minutesEnd_txt, clock->minutes);
        showTwoDigits(clock->secondEnd_txt, clock->second);
    }
    for (const Handle<Object>& o : show)
        if (o) o->setActive(true);
}

}  // namespace hs
