/*
 * Counts play time by the second and compares it with the best time stored for the current
 * difficulty. start completes the store keys and reads the record, timer advances and shows the
 * count while stop is clear, and finishGame freezes it, opens the result objects and either saves
 * a new record or shows the old one. start must come before finishGame, which relies on the
 * difficulty and keys prepared there.
 */
#include "core/timer_game.h"

#include "platform/store/saved_state.h"
#include "platform/text/number_text.h"

namespace hs {

// Kept outside the unnamed namespace because StoryEnd uses it as well.
void showTwoDigits(const Handle<Text>& label, int value) {
    if (!label) return;
    char buf[kIntTextMax];
    label->text.assign(buf, twoDigitText(value, buf, sizeof buf));
}

namespace {

void showPlain(const Handle<Text>& label, int value) {
    if (!label) return;
    char buf[kIntTextMax];
    label->text.assign(buf, intText(value, buf, sizeof buf));
}

void show(const Handle<Object>& o) {
    if (o) o->setActive(true);
}

}  // namespace

void timerGame::describe(ClassBuilder<timerGame>& c) {
    c.field("canv", &timerGame::canv)
        .field("minutes", &timerGame::minutes)
        .field("second", &timerGame::second)
        .field("minutes_txt", &timerGame::minutes_txt)
        .field("second_txt", &timerGame::second_txt)
        .field("minutesEnd_txt", &timerGame::minutesEnd_txt)
        .field("secondEnd_txt", &timerGame::secondEnd_txt)
        .field("minutes_record", &timerGame::minutes_record)
        .field("second_record", &timerGame::second_record)
        .field("recordObj", &timerGame::recordObj)
        .field("currObj", &timerGame::currObj)
        .field("stop", &timerGame::stop)
        .field("minSave", &timerGame::minSave)
        .field("secSave", &timerGame::secSave)
        .field("recmin", &timerGame::recmin)
        .field("recsec", &timerGame::recsec)
        .field("slText", &timerGame::slText)
        .field("sl", &timerGame::sl)
        .op("finishGame", &timerGame::finishGame)
        .routine("timer", &timerGame::timer);
}

void timerGame::start() {
    sl = prefs().getInt(keys::kSl, 2);
    // The prefix is extended in place: "recmin" at difficulty 3 becomes "recmin3". A second run of
    // start on the same component would give "recmin33" and miss the record.
    minSave += intText(sl);
    secSave += intText(sl);
    recmin = prefs().getInt(minSave, 0);
    recsec = prefs().getInt(secSave, 0);
    startRoutine(timer());
}

Routine timerGame::timer() {
    co_await waitSeconds(1.0f);
    // The routine keeps ticking while stopped, so clearing the flag brings the clock back within a
    // second at the same count.
    if (stop) {
        if (canv) canv->alpha = 0.0f;
    } else {
        if (canv) canv->alpha = 1.0f;
        ++second;
        // After 1:59 the next tick gives 2:00, so the labels never show 60. The equality test
        // relies on second starting below 60.
        if (second == 60) {
            ++minutes;
            second = 0;
        }
        showTwoDigits(minutes_txt, minutes);
        showTwoDigits(second_txt, second);
    }
    startRoutine(timer());
}

void timerGame::finishGame() {
    prefs().setInt(keys::slzh(sl), 1);
    // A difficulty without an entry in slText shows no text, yet it is still marked as finished in
    // the store.
    if (sl >= 0 && static_cast<size_t>(sl) < slText.size()) show(slText[static_cast<size_t>(sl)]);
    show(recordObj);
    stop = true;  // the clock hides at its next tick
    show(currObj);
    showPlain(minutesEnd_txt, minutes);
    showPlain(secondEnd_txt, second);

    // Compared with the record read at start, which stays as it was in memory: finishing twice
    // in one scene compares both times with that record. An equal time counts as a new record.
    const bool noRecord = recmin == 0 && recsec == 0;
    // Against a record of 2:30, times of 1:59 and 2:30 are saved, while 2:31 leaves the record
    // standing.
    const bool better = minutes < recmin || (minutes == recmin && second <= recsec);
    if (noRecord || better) {
        if (minutes_record) minutes_record->text = minutes_txt ? minutes_txt->text : std::string();
        if (second_record) second_record->text = second_txt ? second_txt->text : std::string();
        prefs().setInt(minSave, minutes);
        prefs().setInt(secSave, second);
    } else {
        showTwoDigits(minutes_record, recmin);
        showTwoDigits(second_record, recsec);
    }
}

}  // namespace hs
