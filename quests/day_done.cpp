/*
 * Compares the game controller's score with quests on each update and finishes the day once it is
 * reached. finishDay() is also registered as an op, so it can run before the score gets there;
 * done turns any second call into a no-op.
 */
#include "quests/day_done.h"

#include "core/game_controller.h"
#include "quests/quest_text.h"

namespace hs {

void DayDone::describe(ClassBuilder<DayDone>& c) {
    c.field("quests", &DayDone::quests)
        .field("show", &DayDone::show)
        .field("hint", &DayDone::hint)
        .field("hintSeconds", &DayDone::hintSeconds)
        .field("done", &DayDone::done)
        .op("finishDay", &DayDone::finishDay)
        .routine("hideHint", &DayDone::hideHint);
}

void DayDone::update() {
    const GameController* gc = GameController::instance.get();
    // At or above, not equal: with quests at 7, a score going from 6 straight to 8 still ends the
    // day.
    if (!done && gc && gc->score >= quests) finishDay();
}

void DayDone::finishDay() {
    if (done) return;
    done = true;
    for (const Handle<Object>& o : show) quest::setShown(o, true);
    if (hint) {
        quest::setShown(hint, true);
        startRoutine(hideHint());
    }
    // Nothing more to watch; the hint's routine runs on, as routines of a disabled component do.
    setEnabled(false);
}

Routine DayDone::hideHint() {
    co_await waitSeconds(hintSeconds);
    quest::setShown(hint, false);
}

}  // namespace hs
