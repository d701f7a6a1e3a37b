/*
 * Drives the cycle of offer, play and finish. `index` is the position in questProgram, and `rand`
 * is the quest number found there, which selects the entries of the parallel lists and the branch
 * in startQuest. randomQuest sets `rand`, a start trigger calls startQuest, and the quest's
 * counter calls finishQuest, which cleans up, advances `index` and calls randomQuest again. `rand`
 * therefore names the running quest until that last call, and cleanup that depends on it has to
 * come earlier.
 */
#include "quests/quest_manager.h"

#include "core/game_controller.h"
#include "platform/math/random.h"
#include "player/first_person_controller.h"
#include "quests/grass_manager.h"
#include "quests/kolesa_schet.h"
#include "quests/quest1_poly.h"
#include "quests/quest_text.h"
#include "quests/taptap_script.h"
#include "quests/schet_kills.h"
#include "quests/shooting_script.h"
#include "quests/timer_miss.h"
#include "quests/timer_win.h"
#include "quests/quest_trigger_start.h"

namespace hs {

void QuestManager::describe(ClassBuilder<QuestManager>& c) {
    c.field("randomize", &QuestManager::randomize)
        .field("quests", &QuestManager::quests)
        .field("waypoints", &QuestManager::waypoints)
        .field("triggersMiss", &QuestManager::triggersMiss)
        .field("playerController", &QuestManager::playerController)
        .field("arrayDef", &QuestManager::arrayDef)
        .field("questProgram", &QuestManager::questProgram)
        .field("rand", &QuestManager::rand)
        .field("index", &QuestManager::index)
        .field("shvabra", &QuestManager::shvabra)
        .field("gryaz", &QuestManager::gryaz)
        .field("timeq1", &QuestManager::timeq1)
        .field("quest2Script", &QuestManager::quest2Script)
        .field("timeq3", &QuestManager::timeq3)
        .field("randtrig", &QuestManager::randtrig)
        .field("timeQ4", &QuestManager::timeQ4)
        .field("timeq5", &QuestManager::timeq5)
        .field("brush", &QuestManager::brush)
        .field("misheny", &QuestManager::misheny)
        .field("shetka", &QuestManager::shetka)
        .field("gryazgov", &QuestManager::gryazgov)
        .field("timeq6", &QuestManager::timeq6)
        .field("dedovTrigger", &QuestManager::dedovTrigger)
        .field("animWin", &QuestManager::animWin)
        .op("startQuest", &QuestManager::startQuest)
        .op("finishQuest", &QuestManager::finishQuest)
        .op("randomQuest", &QuestManager::randomQuest)
        .op("falseWayp", &QuestManager::falseWayp)
        .op("triggerDedActive", &QuestManager::triggerDedActive)
        .routine("dedActive", &QuestManager::dedActive);
}

void QuestManager::Mix(std::vector<int32_t>& a) {
    const int n = static_cast<int>(a.size());
    for (int i = 0; i < n; ++i) {
        // The upper bound is excluded and j may equal i, which leaves the entry in place. With {0,
        // 1, 2}, drawing j = 2 at i = 0 gives {2, 1, 0}; the last position can only draw itself.
        // An empty list skips the loop.
        const int j = rng().range(i, n);
        std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
    }
}

void QuestManager::start() {
    // Without `randomize` the first pass follows questProgram as the scene filled it.
    if (randomize) {
        Mix(arrayDef);
        questProgram = arrayDef;
    }
    randomQuest();
}

void QuestManager::showEntry(const std::vector<Handle<Object>>& list, int i, bool on) {
    // An index outside the list is ignored, so a list may be shorter than the number of quests:
    // entry 6 of a five-entry list does nothing.
    if (i >= 0 && static_cast<size_t>(i) < list.size()) quest::setShown(list[static_cast<size_t>(i)], on);
}

void QuestManager::randomQuest() {
    // A program shorter than the quest list is a scene-setup error: nothing more is offered.
    if (index < 0 || static_cast<size_t>(index) >= questProgram.size()) return;
    rand = questProgram[static_cast<size_t>(index)];
    showEntry(waypoints, rand, true);
    showEntry(triggersMiss, rand, true);
    // The waiting quest's trigger gets a new random place each time it is offered.
    if (rand == kWait && randtrig) randtrig->randompod();
}

void QuestManager::falseWayp() {
    for (const Handle<Object>& w : waypoints) quest::setShown(w, false);
    for (const Handle<Object>& t : triggersMiss) quest::setShown(t, false);
}

void QuestManager::startQuest(bool iscont) {
    if (GameController::instance) GameController::instance->questProcess = true;
    // Takes away the offer's waypoint and trigger before the quest's own objects appear.
    falseWayp();
    showEntry(quests, rand, true);
    switch (rand) {
        case kFloor:
            quest::setShown(shvabra, true);
            // Spots wiped in an earlier pass are inactive with their colliders off, so both have
            // to be restored.
            for (const Handle<Object>& g : gryaz) {
                quest::setShown(g, true);
                quest::setBoxCollider(g, true);
            }
            if (timeq1) timeq1->timeStart();
            break;
        case kTap:
            if (quest2Script) quest2Script->questStart();
            break;
        case kCheckpoints:
            if (timeq3) timeq3->timeStart();
            break;
        case kWait:
            if (timeQ4) timeQ4->startTimer();
            break;
        case kGrass:
            if (timeq5) timeq5->timeStart();
            quest::setShown(brush, true);
            if (GrassManager::instance) GrassManager::instance->questStart();
            break;
        case kShooting:
            // Targets return to their idle animation with colliders on, and the kill counter is
            // reset before shooting is allowed.
            for (const Handle<Object>& m : misheny) {
                if (!m) continue;
                if (Animator* a = m->getComponent<Animator>()) a->play("idle");
                quest::setBoxCollider(m, true);
            }
            if (SchetKills::instance) SchetKills::instance->obnullKill();
            if (ShootingScript* s = ShootingScript::instance.get()) {
                // Eight rounds are loaded and shown before `shoot` is set.
                s->ammo = kPistolAmmo;
                quest::showInt(s->ammo_text, s->ammo);
                s->shoot = true;
            }
            break;
        case kWheels:
            quest::setShown(shetka, true);
            // As with the floor spots, wiping left these hidden and without a collider.
            for (const Handle<Object>& g : gryazgov) {
                quest::setShown(g, true);
                quest::setBoxCollider(g, true);
            }
            if (timeq6) timeq6->timeStart();
            break;
        default:
            break;
    }
    if (!iscont) quest::setShown(playerController, false);
}

// Order matters here: everything that tests `rand` or hides the old quest runs before randomQuest
// replaces `rand`.
void QuestManager::finishQuest() {
    GameController* gc = GameController::instance.get();
    if (gc) {
        gc->questProcess = false;
        gc->addScore();
    }
    if (rand == kFloor) {
        quest::setShown(shvabra, false);
        // Resets the count that triggered this call, so the next floor quest starts from 0.
        if (Quest1Poly::instance) Quest1Poly::instance->clearStat();
    }
    if (rand == kGrass) {
        quest::setShown(brush, false);
        if (GrassManager::instance) GrassManager::instance->cleanQuest();
    }
    showEntry(quests, rand, false);
    // Shown whatever `iscont` was at the start; for a controller that was never hidden this
    // changes nothing.
    quest::setShown(playerController, true);
    if (animWin) animWin->play("victory");

    ++index;
    // The length of a pass comes from `quests`, not from the program: with seven quests, finishing
    // the one at index 6 makes it 7 and wraps it to 0. The shuffle works on arrayDef, which then
    // replaces the whole program.
    if (static_cast<size_t>(index) >= quests.size()) {
        // A new pass through the program, shuffled whether or not the scene asked for it.
        index = 0;
        Mix(arrayDef);
        questProgram = arrayDef;
    }
    // `rand` still holds the finished quest although `index` has moved on.
    if (rand == kWheels) {
        quest::setShown(shetka, false);
        if (kolesaSchet::instance) kolesaSchet::instance->clearStat();
    }
    randomQuest();
    // `index` is 0 here when a pass has just ended, so the argument is 0 then and 1 after any
    // other quest.
    if (gc) gc->agressiveMINUS(index != 0 ? 1 : 0);
}

void QuestManager::triggerDedActive() {
    startRoutine(dedActive());
}

Routine QuestManager::dedActive() {
    // Both changes below wait for the delay, so questProcess keeps its value for these three
    // seconds.
    co_await waitSeconds(3.0f);
    quest::setShown(dedovTrigger, true);
    if (GameController::instance) GameController::instance->questProcess = false;
}

}  // namespace hs
