#include "quests/timer_miss.h"

#include "characters/random_death.h"
#include "core/saved_keys.h"
#include "platform/store/saved_state.h"
#include "platform/text/number_text.h"
#include "quests/quest_text.h"

namespace hs {

namespace {

// Zhurik's three death scenes, drawn from 0 to 2, and the grandfather's.
constexpr Vec2 kZhurikDeaths{0.0f, 3.0f};
constexpr Vec2 kDedDeath{7.0f, 7.0f};

void showPaddedFloat(const Handle<Text>& label, float value) {
    if (!label) return;
    char buf[kFloatTextMax + 1];
    size_t n = 0;
    // A "0" goes in front of everything below 10, negative values included.
    if (value < 10.0f) buf[n++] = '0';
    n += floatText(value, buf + n, sizeof buf - n);
    label->text.assign(buf, n);
}

}  // namespace

void TimerMiss::describe(ClassBuilder<TimerMiss>& c) {
    c.field("sl", &TimerMiss::sl)
        .field("minutes", &TimerMiss::minutes)
        .field("second", &TimerMiss::second)
        .field("minutes_txt", &TimerMiss::minutes_txt)
        .field("second_txt", &TimerMiss::second_txt)
        .field("zhura", &TimerMiss::zhura)
        .field("ded", &TimerMiss::ded)
        .field("minutesBegin", &TimerMiss::minutesBegin)
        .field("secondsBegin", &TimerMiss::secondsBegin)
        .op("timeStart", &TimerMiss::timeStart)
        .routine("countdown", &TimerMiss::countdown);
}

void TimerMiss::start() {
    // The quest timers count a missing difficulty as the easiest one.
    sl = prefs().getInt(keys::kSl, 0);
    if (sl < 2) {
        second += 10.0f;
        secondsBegin += 10.0f;
    } else if (sl > 2) {
        second -= 5.0f;
        secondsBegin -= 5.0f;
    }
    showPlain();
}

void TimerMiss::timeStart() {
    minutes = minutesBegin;
    second = secondsBegin;
    showPlain();
    startRoutine(countdown());
}

void TimerMiss::showPlain() {
    quest::showFloat(minutes_txt, minutes);
    quest::showFloat(second_txt, second);
}

void TimerMiss::showPadded() {
    showPaddedFloat(minutes_txt, minutes);
    showPaddedFloat(second_txt, second);
}

Routine TimerMiss::countdown() {
    co_await waitSeconds(1.0f);
    second -= 1.0f;
    if (second < 0.0f) {
        second = 59.0f;
        minutes -= 1.0f;
    }
    showPadded();
    if (minutes == 0.0f && second == 0.0f) {
        if (zhura && randomDeath::instance) randomDeath::instance->deathStart(kZhurikDeaths);
        if (ded && randomDeath::instance) randomDeath::instance->deathStart(kDedDeath);
    }
    // A begin value past 60 seconds (the difficulty bonus, or seconds added to a running
    // countdown) turns into one more minute; whatever lay above 60 is lost.
    if (second > 60.0f) {
        second = 0.0f;
        minutes += 1.0f;
    }
    startRoutine(countdown());
}

}  // namespace hs
