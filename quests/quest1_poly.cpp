/*
 * Counts wiped floor spots and reports the win; it also holds the removal that the wheel spots
 * use. A touched spot calls the counter according to its two flags, then starts its removal. On a
 * win QuestManager calls clearStat while the floor quest is running.
 */
#include "quests/quest1_poly.h"

#include "platform/audio/audio_source.h"
#include "quests/quest_manager.h"
#include "quests/quest_text.h"

namespace hs {

void Quest1Poly::describe(ClassBuilder<Quest1Poly>& c) {
    c.field("count1", &Quest1Poly::count1)
        .field("count1_txt", &Quest1Poly::count1_txt)
        .op("addCount1", &Quest1Poly::addCount1)
        .op("addCount2", &Quest1Poly::addCount2)
        .op("chekWin", &Quest1Poly::chekWin)
        .op("clearStat", &Quest1Poly::clearStat);
}

void Quest1Poly::addCount1() {
    ++count1;
    // Written before the win test, since a win sets the count and the label back to 0.
    quest::showInt(count1_txt, count1);
    chekWin();
    // After the win: the sound of the winning spot follows the quest's finish.
    if (auto* a = object().getComponent<AudioSource>()) a->play();
}

// Leaves the count alone: such a spot plays the sound and repeats the win test, but brings the ten
// no nearer.
void Quest1Poly::addCount2() {
    chekWin();
    if (auto* a = object().getComponent<AudioSource>()) a->play();
}

void Quest1Poly::chekWin() {
    if (count1 >= kTarget && QuestManager::instance) QuestManager::instance->finishQuest();
}

void Quest1Poly::clearStat() {
    count1 = 0;
    quest::showInt(count1_txt, count1);
}

void DirtTrigger::describe(ClassBuilder<DirtTrigger>& c) {
    c.field("first", &DirtTrigger::first)
        .field("second", &DirtTrigger::second)
        .routine("removeSpot", &DirtTrigger::removeSpot);
}

void DirtTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kCleaningToolTag)) return;
    Quest1Poly* counter = Quest1Poly::instance.get();
    if (first && counter) counter->addCount1();
    // The flags are independent, so a spot with both set counts once and tests for the win twice.
    if (second && counter) counter->addCount2();
    startRoutine(removeSpot());
}

Routine DirtTrigger::removeSpot() {
    return wipeAway(*this);
}

Routine wipeAway(Component& spot) {
    quest::setBoxCollider(spot.object(), false);
    co_await waitSeconds(0.5f);
    // The spot is only deactivated, not destroyed, which lets QuestManager show it again and rearm
    // its collider the next time the quest starts.
    spot.object().setActive(false);
}

}  // namespace hs
