/*
 * What a press does depends on two flags: testoFinish gives only a hint, zamesStart kneads one
 * step, and with neither set the press tries to start a batch from the inventory. The last
 * kneading step sets testoFinish and marks the dough ready on the Lepka table; testoReload() later
 * clears the station for another batch. Two routines do the timing, coolDown() between kneading
 * steps and hintTimer() for the hints.
 */
#include "interaction/testo_mes.h"

#include "interaction/inventory_script.h"
#include "interaction/lepka.h"
#include "quests/quest_text.h"

namespace hs {

namespace {
constexpr int kMaterial = 0;
constexpr int kFlour = 8;
}  // namespace

void TestoMes::describe(ClassBuilder<TestoMes>& c) {
    c.field("animPot", &TestoMes::animPot)
        .field("testoMesUI", &TestoMes::testoMesUI)
        .field("progressBar", &TestoMes::progressBar)
        .field("zamesStart", &TestoMes::zamesStart)
        .field("pods1", &TestoMes::pods1)
        .field("pods2", &TestoMes::pods2)
        .field("pods3", &TestoMes::pods3)
        .field("testoFinish", &TestoMes::testoFinish)
        .field("timerFin", &TestoMes::timerFin)
        .op("testoReload", &TestoMes::testoReload)
        .op("podsnowfalse", &TestoMes::podsnowfalse)
        .routine("hintTimer", &TestoMes::hintTimer)
        .routine("coolDown", &TestoMes::coolDown);
}

void TestoMes::Interact() {
    if (testoFinish) {
        showHint(pods3);
        return;
    }
    if (zamesStart) {
        knead();
        return;
    }
    InventoryScript* inv = InventoryScript::instance.get();
    if (!inv || inv->counts.size() <= static_cast<size_t>(kFlour)) return;
    std::vector<int32_t>& n = inv->counts;
    if (n[kMaterial] >= 1 && n[kFlour] >= 1) {
        zamesStart = true;
        quest::setShown(testoMesUI, true);
        --n[kMaterial];
        --n[kFlour];
        inv->connectInventory();
        inv->clearInventory();
        return;
    }
    // Both materials may be missing, so these are separate tests and both hints can show together.
    if (n[kMaterial] < 1) showHint(pods1);
    if (n[kFlour] < 1) showHint(pods2);
}

void TestoMes::knead() {
    // A press during the cool-down is dropped, not queued. Without a progress bar no step is made,
    // since the bar's fill is the only count of progress.
    if (!timerFin || !progressBar) return;
    timerFin = false;
    startRoutine(coolDown());
    if (animPot) animPot->play("mes");
    progressBar->setFillAmount(progressBar->fillAmount() + kKneadStep);
    // Ten steps of a tenth add up to a little under 1 in float; the last one is clamped to full.
    if (progressBar->fillAmount() >= 1.0f - kKneadStep / 2) progressBar->setFillAmount(1.0f);
    // Nine steps leave the bar near 0.9 and return here; the tenth has just been set to exactly 1
    // and goes on to finish the batch.
    if (progressBar->fillAmount() != 1.0f) return;
    zamesStart = false;
    testoFinish = true;
    quest::setShown(testoMesUI, false);
    if (Lepka* table = Lepka::instance.get()) {
        table->testoTrue = true;
        if (table->mukaHPbar) table->mukaHPbar->setFillAmount(1.0f);
    }
}

void TestoMes::testoReload() {
    testoFinish = false;
    timerFin = true;
    zamesStart = false;
    // knead() adds to the current fill, so a bar left full would finish the next batch on its
    // first step.
    if (progressBar) progressBar->setFillAmount(0.0f);
}

void TestoMes::podsnowfalse() {
    quest::setShown(pods1, false);
    quest::setShown(pods2, false);
    quest::setShown(pods3, false);
}

void TestoMes::showHint(const Handle<Object>& hint) {
    if (!hint) return;
    quest::setShown(hint, true);
    startRoutine(hintTimer());
}

Routine TestoMes::hintTimer() {
    if (Lepka* table = Lepka::instance.get()) table->podsnowfalse();
    co_await waitSeconds(kHintSeconds);
    podsnowfalse();
}

Routine TestoMes::coolDown() {
    co_await waitSeconds(kCoolDown);
    timerFin = true;
}

}  // namespace hs
