/*
 * Waits time seconds in a routine and then finishes the quest through QuestManager; the wait
 * begins only when startTimer() is called.
 */
#include "quests/timer_win.h"

#include "quests/quest_manager.h"

namespace hs {

void timerWin::describe(ClassBuilder<timerWin>& c) {
    c.field("time", &timerWin::time)
        .op("startTimer", &timerWin::startTimer)
        .routine("winTimer", &timerWin::winTimer);
}

void timerWin::startTimer() {
    startRoutine(winTimer());
}

Routine timerWin::winTimer() {
    co_await waitSeconds(time);
    if (QuestManager::instance) QuestManager::instance->finishQuest();
}

}  // namespace hs
