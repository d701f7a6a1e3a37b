/*
 * Counts collected items: addGrib() raises schet, refreshes the label and plays the sound, and the
 * call that lands on target_count sets complete before it calls reached(), where subclasses change
 * what is shown.
 */
#include "quests/counter.h"

#include "quests/quest_text.h"

namespace hs {

void Counter::describe(ClassBuilder<Counter>& c) {
    c.field("complete", &Counter::complete)
        .field("target_count", &Counter::target_count)
        .field("txt_schet", &Counter::txt_schet)
        .field("schet", &Counter::schet)
        .field("aud", &Counter::aud)
        .op("addGrib", &Counter::addGrib);
}

void Counter::awake() {
    // A count can start above its target (it then never completes), never below nothing.
    if (schet < 0) schet = 0;
}

void Counter::start() {
    quest::showInt(txt_schet, schet);
}

void Counter::addGrib() {
    ++schet;
    quest::showInt(txt_schet, schet);
    if (aud) aud->play();
    // A target of 0 is not met by collecting: awake() leaves schet at 0 or more, so it is at least
    // 1 here.
    if (schet != target_count) return;
    complete = true;
    reached();
}

void CheckCounter::describe(ClassBuilder<CheckCounter>& c) {
    c.field("countUI", &CheckCounter::countUI).field("GALKA", &CheckCounter::GALKA);
}

void CheckCounter::reached() {
    quest::setShown(countUI, false);
    quest::setShown(GALKA, true);
}

}  // namespace hs
