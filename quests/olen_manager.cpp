/*
 * Shows the player's progress by reading the `complete` flags of three counters at the moment the
 * player enters the trigger. It keeps no state of its own, so a task finished later appears at the
 * next visit. Objects are switched one way only, which makes repeated visits harmless.
 */
#include "quests/olen_manager.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"
#include "quests/schechik_gribov.h"
#include "quests/schet_parrot.h"
#include "quests/schetchi_key.h"

namespace hs {

void OlenManager::describe(ClassBuilder<OlenManager>& c) {
    c.field("zadanie1Comolete", &OlenManager::zadanie1Comolete)
        .field("zadanie2Comolete", &OlenManager::zadanie2Comolete)
        .field("podarky", &OlenManager::podarky)
        .field("zadanie3", &OlenManager::zadanie3)
        .field("keyUI", &OlenManager::keyUI)
        .field("ograda", &OlenManager::ograda)
        .field("kt_Finish", &OlenManager::kt_Finish);
}

void OlenManager::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kPlayer1Tag)) return;
    // A level without one of the counters simply has that task never done.
    const SchetParrot* parrots = SchetParrot::instance.get();
    // An empty instance handle gives a null pointer, which the tests below treat as an unfinished
    // task.
    const SchechikGribov* mushrooms = SchechikGribov::instance.get();
    const bool first = parrots && parrots->complete;
    const bool second = mushrooms && mushrooms->complete;
    if (first) quest::setShown(zadanie1Comolete, true);
    if (second) {
        quest::setShown(zadanie2Comolete, true);
        quest::setShown(podarky, true);
    }
    // The third task needs both earlier ones: parrots alone show only zadanie1Comolete, and
    // `ograda` stays until the mushrooms are done too.
    if (first && second) {
        quest::setShown(zadanie3, true);
        quest::setShown(keyUI, true);
        quest::setShown(ograda, false);
    }
    // The keys are tested apart from the first two tasks, so kt_Finish can appear without them.
    if (const SchetchiKey* keys = SchetchiKey::instance.get(); keys && keys->complete)
        quest::setShown(kt_Finish, true);
}

}  // namespace hs
