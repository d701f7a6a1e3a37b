/*
 * Runs the pie table through a cycle kept in its fields. With dough but no filling, a press opens
 * the filling panel; after selectFilling, each press spends one filling item and starts shaping,
 * which adds the pie a second later. Once the tray is full or the filling has run out, a press
 * calls stopLepka instead, which takes the table out of use. endBake pays the pies into the
 * inventory, makes the table selectable and clears the filling for the next batch.
 */
#include "interaction/lepka.h"

#include "interaction/inventory_script.h"
#include "interaction/testo_mes.h"
#include "interaction/tray_connect.h"
#include "quests/quest_text.h"

namespace hs {

void Lepka::describe(ClassBuilder<Lepka>& c) {
    c.field("testoTrue", &Lepka::testoTrue)
        .field("fillingSelected", &Lepka::fillingSelected)
        .field("fillIndex", &Lepka::fillIndex)
        .field("pirogCount", &Lepka::pirogCount)
        .field("pirozhki", &Lepka::pirozhki)
        .field("sosiski", &Lepka::sosiski)
        .field("animPodnos", &Lepka::animPodnos)
        .field("tray", &Lepka::tray)
        .field("trayHand", &Lepka::trayHand)
        .field("trConHand", &Lepka::trConHand)
        .field("inventoryUI", &Lepka::inventoryUI)
        .field("givePodnos", &Lepka::givePodnos)
        .field("stopTrigger", &Lepka::stopTrigger)
        .field("buttonStop", &Lepka::buttonStop)
        .field("podskazka", &Lepka::podskazka)
        .field("uiMuka", &Lepka::uiMuka)
        .field("mukaHPbar", &Lepka::mukaHPbar)
        .field("fillingUI", &Lepka::fillingUI)
        .field("txt_fill", &Lepka::txt_fill)
        .field("buttionsFill", &Lepka::buttionsFill)
        .field("imgfills3d", &Lepka::imgfills3d)
        .field("mainImage3dfill", &Lepka::mainImage3dfill)
        .field("emptySprite", &Lepka::emptySprite)
        .op("selectFilling", &Lepka::selectFilling)
        .op("stopLepka", &Lepka::stopLepka)
        .op("startBake", &Lepka::startBake)
        .op("endBake", &Lepka::endBake)
        .op("podsnowfalse", &Lepka::podsnowfalse)
        .routine("hintTimer", &Lepka::hintTimer)
        .routine("shaping", &Lepka::shaping);
}

void Lepka::update() {
    // Follows testoTrue, which may change elsewhere, and calls setActive only when the state
    // differs.
    if (uiMuka && uiMuka->activeSelf() != testoTrue) uiMuka->setActive(testoTrue);
}

void Lepka::Interact() {
    if (!testoTrue) {
        quest::setShown(podskazka, true);
        if (podskazka) startRoutine(hintTimer());
        return;
    }
    InventoryScript* inv = InventoryScript::instance.get();
    // Needs 8 counts, so kinds 5 to 7 can all be read below without further checks.
    if (!inv || inv->counts.size() < static_cast<size_t>(kFirstFilling + kFillings)) return;
    if (!fillingSelected) {
        quest::setShown(fillingUI, true);
        for (int f = 0; f < kFillings; ++f) {
            const int have = inv->counts[kFirstFilling + f];
            if (static_cast<size_t>(f) < txt_fill.size()) quest::showInt(txt_fill[f], have);
            // A filling with none left stays on the panel, but its button cannot be pressed.
            if (static_cast<size_t>(f) < buttionsFill.size() && buttionsFill[f])
                buttionsFill[f]->interactable = have > 0;
        }
        return;
    }
    const int kind = kFirstFilling + fillIndex;
    // With 11 pies on the tray a press still shapes the twelfth; at 12 it falls through to
    // stopLepka. So does a press when the chosen filling is used up, for example filling 1, which
    // is kind 6.
    if (pirogCount <= kTrayPies - 1 && fillIndex >= 0 && fillIndex < kFillings && inv->counts[kind] >= 1) {
        // The item is spent at the press, while the pie is counted only when shaping finishes.
        --inv->counts[kind];
        inv->connectInventory();
        // The table cannot be selected again until the pie is shaped.
        quest::setBoxCollider(object(), false);
        if (animPodnos) animPodnos->play("lepka");
        startRoutine(shaping());
        // pirogCount does not yet include the pie now being shaped, so stopTrigger appears from
        // the third press on.
        quest::setShown(stopTrigger, pirogCount >= 2);
        return;
    }
    stopLepka();
}

Routine Lepka::shaping() {
    co_await waitSeconds(kShapeSeconds);
    if (mukaHPbar) {
        mukaHPbar->setFillAmount(mukaHPbar->fillAmount() - kTwelfth);
        // The limit sits between the last two steps because repeated float subtraction need not
        // land on zero. From a full bar, eleven pies leave about 0.083, still above 0.05, and the
        // twelfth leaves about 0.
        if (mukaHPbar->fillAmount() <= kDoughEmpty) {
            testoTrue = false;
            if (TestoMes::instance) TestoMes::instance->testoReload();
        }
    }
    quest::setBoxCollider(object(), true);
    ++pirogCount;
    showPies();
}

void Lepka::showPies() {
    // Everything is hidden first, so the tray shows exactly the first pirogCount models, or all of
    // them if there are fewer.
    for (const Handle<Object>& p : pirozhki) quest::setShown(p, false);
    for (size_t i = 0; i < pirozhki.size() && i < static_cast<size_t>(pirogCount); ++i)
        quest::setShown(pirozhki[i], true);
}

void Lepka::selectFilling(int32_t index) {
    fillIndex = index;
    fillingSelected = true;
    if (mainImage3dfill && index >= 0 && static_cast<size_t>(index) < imgfills3d.size())
        mainImage3dfill->sprite = imgfills3d[index];
    quest::setShown(fillingUI, false);
    // These models show for filling 1 alone; choosing another filling hides them again.
    for (const Handle<Object>& s : sosiski) quest::setShown(s, fillIndex == kSausage);
}

void Lepka::stopLepka() {
    quest::setShown(stopTrigger, false);
    quest::setShown(trayHand, true);
    quest::setBoxCollider(object(), false);
    quest::setShown(tray, false);
    if (InventoryScript::instance) InventoryScript::instance->clearInventory();
    quest::setShown(inventoryUI, false);
    quest::setShown(buttonStop, false);
    givePodnos = true;
    // pirogCount is passed on but kept, since endBake still needs it to pay out the pies.
    if (trConHand) trConHand->connectPirog(pirogCount);
}

void Lepka::startBake() {
    quest::setShown(trayHand, false);
    quest::setShown(inventoryUI, true);
    givePodnos = false;
}

void Lepka::endBake() {
    quest::setBoxCollider(object(), true);
    if (animPodnos) animPodnos->object().setActive(true);
    if (InventoryScript* inv = InventoryScript::instance.get()) {
        // Uses the filling and count left from shaping: 7 pies with filling 2 add 7 to kind 3.
        // This must run before pirogCount is zeroed below.
        inv->addInventory(kFirstPie + fillIndex, pirogCount);
        inv->connectInventory();
    }
    pirogCount = 0;
    for (const Handle<Object>& p : pirozhki) quest::setShown(p, false);
    // The next press with dough opens the filling panel again instead of reusing the old choice.
    fillingSelected = false;
    if (mainImage3dfill) mainImage3dfill->sprite = emptySprite;
}

void Lepka::podsnowfalse() { quest::setShown(podskazka, false); }

Routine Lepka::hintTimer() {
    if (TestoMes::instance) TestoMes::instance->podsnowfalse();
    co_await waitSeconds(kHintSeconds);
    podsnowfalse();
}

}  // namespace hs
