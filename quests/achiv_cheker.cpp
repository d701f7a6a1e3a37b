/*
 * Fills the achievements screen in start() from the saved preferences and writes nothing back. A
 * non-zero finished flag becomes 1 in slozhn and makes the control at the same index interactable,
 * while the record minutes and seconds go to the pair of labels picked by minutesOf() and
 * secondsOf(). Later changes in the store do not reach the labels by themselves.
 */
#include "quests/achiv_cheker.h"

#include "core/saved_keys.h"
#include "platform/store/saved_state.h"
#include "quests/quest_text.h"

namespace hs {
namespace {

// Two digits at least: 7 shows "07", no record shows "00".
void showTwoDigits(const Handle<Text>& label, int value) {
    if (!label) return;
    if (value >= 0 && value < 10) {
        // There is no terminating zero, so assign() has to be given the length 2.
        const char digits[2] = {'0', static_cast<char>('0' + value)};
        label->text.assign(digits, 2);
    } else {
        quest::showInt(label, value);
    }
}

}  // namespace

void AchivCheker::describe(ClassBuilder<AchivCheker>& c) {
    c.field("slozhn", &AchivCheker::slozhn).range(0, 1).field("but", &AchivCheker::but);
    c.field("minutes_record0", &AchivCheker::minutes_record0)
        .field("second_record0", &AchivCheker::second_record0)
        .field("minutes_record1", &AchivCheker::minutes_record1)
        .field("second_record1", &AchivCheker::second_record1)
        .field("minutes_record2", &AchivCheker::minutes_record2)
        .field("second_record2", &AchivCheker::second_record2)
        .field("minutes_record3", &AchivCheker::minutes_record3)
        .field("second_record3", &AchivCheker::second_record3)
        .field("minutes_record4", &AchivCheker::minutes_record4)
        .field("second_record4", &AchivCheker::second_record4)
        .field("freeRecord", &AchivCheker::freeRecord);
}

const Handle<Text>& AchivCheker::minutesOf(int d) const {
    // The order is the mapping: entry d must be the label of difficulty d. The index is not
    // checked, so d must be 0 to 4.
    const Handle<Text>* labels[kDifficulties] = {&minutes_record0, &minutes_record1, &minutes_record2,
                                                 &minutes_record3, &minutes_record4};
    return *labels[d];
}

const Handle<Text>& AchivCheker::secondsOf(int d) const {
    const Handle<Text>* labels[kDifficulties] = {&second_record0, &second_record1, &second_record2,
                                                 &second_record3, &second_record4};
    return *labels[d];
}

void AchivCheker::start() {
    SavedState& store = prefs();
    quest::showInt(freeRecord, store.getInt(keys::kScore));
    // slozhn is not resized here: its existing length decides how many flags are read, and an
    // empty list unlocks nothing.
    for (size_t i = 0; i < slozhn.size(); ++i)
        slozhn[i] = store.getInt(keys::slzh(static_cast<int>(i)), 0) != 0 ? 1 : 0;
    // The two lists may differ in length: with 5 flags and 3 controls only indices 0 to 2 are
    // handled. A control whose flag is 0 is left in the state it had.
    for (size_t i = 0; i < slozhn.size() && i < but.size(); ++i)
        if (slozhn[i] && but[i]) but[i]->interactable = true;
    for (int d = 0; d < kDifficulties; ++d) {
        showTwoDigits(minutesOf(d), store.getInt(keys::recmin(d), 0));
        showTwoDigits(secondsOf(d), store.getInt(keys::recsec(d), 0));
    }
}

}  // namespace hs
