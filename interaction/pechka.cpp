/*
 * One press handler drives the whole oven cycle, choosing by the shaping table's givePodnos flag
 * and by whether giveTrigger is showing. A tray from the table starts the baking routine, which
 * fills the bar and shows giveTrigger when it is full; a later press then reaches givePirog, which
 * resets the props, ends the table's bake and updates the money. The active state of giveTrigger
 * thus doubles as the record that the pies are ready.
 */
#include "interaction/pechka.h"

#include "core/money_controller.h"
#include "interaction/hint.h"
#include "interaction/lepka.h"
#include "interaction/tray_connect.h"
#include "quests/quest_text.h"

namespace hs {

void Pechka::describe(ClassBuilder<Pechka>& c) {
    c.field("tray", &Pechka::tray)
        .field("koster", &Pechka::koster)
        .field("barPechka", &Pechka::barPechka)
        .field("barPechObj", &Pechka::barPechObj)
        .field("podnos", &Pechka::podnos)
        .field("giveTrigger", &Pechka::giveTrigger)
        .field("podskazka", &Pechka::podskazka)
        .field("completeBake", &Pechka::completeBake)
        .op("givePirog", &Pechka::givePirog)
        .routine("baking", &Pechka::baking);
}

void Pechka::Interact() {
    Lepka* table = Lepka::instance.get();
    if (!table || !barPechka || !giveTrigger) return;
    const bool ready = giveTrigger->activeSelf();
    if (!table->givePodnos && !ready) {
        hint::show(*this, podskazka, kHintSeconds);
        return;
    }
    if (table->givePodnos) {
        quest::setShown(table->stopTrigger, false);
        completeBake = false;
        // baking() adds to whatever fill the bar holds, so the bar must be empty before the
        // routine starts.
        barPechka->setFillAmount(0.0f);
        startRoutine(baking());
        table->startBake();
        quest::setShown(koster, true);
        if (podnos) {
            podnos->object().setActive(true);
            podnos->connectPirog(table->pirogCount);
        }
        quest::setShown(barPechObj, true);
        return;
    }
    givePirog();
}

// Each run makes one step, then starts a new run of itself until completeBake is set. If the bar
// is gone after the wait, the chain ends there.
Routine Pechka::baking() {
    co_await waitSeconds(kStepSeconds);
    if (!barPechka) co_return;
    barPechka->setFillAmount(barPechka->fillAmount() + kBakeStep);
    // Ten tenths in float land a hair off 1; the tenth step is the full bar.
    if (barPechka->fillAmount() >= 1.0f - kBakeStep / 2) barPechka->setFillAmount(1.0f);
    // The exact comparison relies on the snap to 1.0f just above.
    if (barPechka->fillAmount() == 1.0f) {
        completeBake = true;
        quest::setShown(giveTrigger, true);
    }
    if (!completeBake) startRoutine(baking());
}

void Pechka::givePirog() {
    quest::setShown(tray, true);
    if (podnos) podnos->object().setActive(false);
    if (barPechka) barPechka->setFillAmount(0.0f);
    quest::setShown(barPechObj, false);
    quest::setShown(giveTrigger, false);
    if (Lepka::instance) Lepka::instance->endBake();
    if (MoneyController::instance) MoneyController::instance->updateMoney();
}

}  // namespace hs
