/*
 * Puts a prepared death scene on show and clears away what would disturb it. Each entry point ends
 * with showDeath() and then falseObj(), so an object listed in both ends up hidden. deathStart()
 * does more before that: it resets the zone, writes the score text and raises the saved best.
 */
#include "characters/random_death.h"

#include "characters/object_optimize.h"
#include "core/game_controller.h"
#include "core/saved_keys.h"
#include "platform/math/random.h"
#include "platform/store/saved_state.h"
#include "platform/text/number_text.h"

namespace hs {

void randomDeath::describe(ClassBuilder<randomDeath>& c) {
    c.field("terr", &randomDeath::terr)
        .field("scoreText", &randomDeath::scoreText)
        .field("death", &randomDeath::death)
        .field("falseObject", &randomDeath::falseObject)
        .op("deathStart", &randomDeath::deathStart)
        .op("deathStartGena", &randomDeath::deathStartGena)
        .op("deathStartPetrovich", &randomDeath::deathStartPetrovich)
        .op("deathStartTamara", &randomDeath::deathStartTamara);
}

void randomDeath::deathStart(Vec2 rand) {
    if (terr) terr->trigDeath();
    // With no game controller the score counts as 0.
    const int score = GameController::instance ? GameController::instance->score : 0;
    if (scoreText) {
        char buf[kIntTextMax];
        scoreText->text.assign(buf, intText(score, buf, sizeof buf));
    }
    // Written only when beaten, so a tie or a lower score leaves the saved best as it is.
    if (prefs().getInt(keys::kScore, 0) < score) prefs().setInt(keys::kScore, score);
    // The bounds lose their fractions first: (0.9, 3.7) becomes 0 and 3, which draws 0, 1 or 2.
    showDeath(rng().range(static_cast<int>(rand.x), static_cast<int>(rand.y)));
    falseObj();
}

void randomDeath::deathStartGena() {
    showDeath(kGena);
    falseObj();
}

void randomDeath::deathStartPetrovich() {
    showDeath(kPetrovich);
    falseObj();
}

void randomDeath::deathStartTamara() {
    showDeath(kTamara);
    falseObj();
}

// An index outside the list or an empty slot shows no scene, and the callers still go on to
// falseObj().
void randomDeath::showDeath(int index) {
    // A death scene stays shown: what follows belongs to its own interface.
    if (index >= 0 && static_cast<size_t>(index) < death.size() &&
        death[static_cast<size_t>(index)])
        death[static_cast<size_t>(index)]->setActive(true);
}

void randomDeath::falseObj() {
    for (const Handle<Object>& o : falseObject)
        if (o) o->setActive(false);
}

}  // namespace hs
