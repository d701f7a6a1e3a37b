/*
 * Counts wiped wheel spots and reports the win. A spot touched by the cleaning tool calls addCount
 * and then starts its own removal; addCount updates the label, tests for the win and plays the
 * sound. Between quests QuestManager calls clearStat.
 */
#include "quests/kolesa_schet.h"

#include "platform/audio/audio_source.h"
#include "quests/quest1_poly.h"
#include "quests/quest_manager.h"
#include "quests/quest_text.h"

namespace hs {

void kolesaSchet::describe(ClassBuilder<kolesaSchet>& c) {
    c.field("count", &kolesaSchet::count)
        .field("count_txt", &kolesaSchet::count_txt)
        .op("addCount", &kolesaSchet::addCount)
        .op("chekWin", &kolesaSchet::chekWin)
        .op("clearStat", &kolesaSchet::clearStat);
}

void kolesaSchet::addCount() {
    ++count;
    quest::showInt(count_txt, count);
    // The label is written first because a win resets it: the fourth spot shows 4, then
    // finishQuest calls clearStat while the wheel quest is running, and both label and count
    // return to 0.
    chekWin();
    if (auto* a = object().getComponent<AudioSource>()) a->play();
}

void kolesaSchet::chekWin() {
    if (count >= kTarget && QuestManager::instance) QuestManager::instance->finishQuest();
}

void kolesaSchet::clearStat() {
    count = 0;
    quest::showInt(count_txt, count);
}

void dirtkoltrigger::describe(ClassBuilder<dirtkoltrigger>& c) {
    c.routine("removeSpot", &dirtkoltrigger::removeSpot);
}

void dirtkoltrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kCleaningToolTag)) return;
    if (kolesaSchet::instance) kolesaSchet::instance->addCount();
    // The removal starts even in a scene without a counter.
    startRoutine(removeSpot());
}

Routine dirtkoltrigger::removeSpot() {
    return wipeAway(*this);
}

}  // namespace hs
