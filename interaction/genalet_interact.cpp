/*
 * Takes the wanted kinds out of the shared inventory, subtracts them from the outstanding demands
 * and redraws the labels. The start of the scene uses the same redraw, so restored or preset
 * counts show correctly.
 */
#include "interaction/genalet_interact.h"

#include "interaction/hint.h"
#include "interaction/inventory_script.h"
#include "platform/audio/audio_source.h"
#include "quests/quest_text.h"

namespace hs {

void genaletInteract::describe(ClassBuilder<genaletInteract>& c) {
    c.field("isComplete", &genaletInteract::isComplete)
        .field("counts", &genaletInteract::counts)
        .field("txts", &genaletInteract::txts)
        .field("galka", &genaletInteract::galka)
        .field("pods1", &genaletInteract::pods1)
        .field("pods2", &genaletInteract::pods2);
}

void genaletInteract::Interact() {
    if (isComplete) return;
    // The last entry of kKinds is its largest, 11, so testing that one index covers all four; the
    // inventory needs at least 12 entries.
    InventoryScript* inv = InventoryScript::instance.get();
    // Four demands, each with its label and check, against an inventory that has every kind.
    if (!inv || counts.size() != kDemands || txts.size() < kDemands || galka.size() < kDemands ||
        inv->counts.size() <= static_cast<size_t>(kKinds[kDemands - 1]))
        return;
    std::vector<int32_t>& n = inv->counts;
    bool anyPie = false;
    for (int d = 0; d < 3; ++d) anyPie |= n[kKinds[d]] > 0;
    // One item of any wanted kind is enough to go on; the hint appears only when all four are
    // lacking.
    if (!anyPie && n[kKinds[3]] < 1) {
        hint::show(*this, pods1, kHintSeconds, pods2);
        return;
    }
    for (int d = 0; d < kDemands; ++d) {
        // May go below zero: 2 wanted with 5 carried leaves -3, which counts as met.
        counts[d] -= n[kKinds[d]];
        n[kKinds[d]] = 0;
    }
    inv->connectInventory();
    inv->clearInventory();
    if (auto* s = object().getComponent<AudioSource>()) s->play();
    showDemands();
    bool all = true;
    for (int d = 0; d < kDemands; ++d) all &= counts[d] <= 0;
    if (all) isComplete = true;
}

void genaletInteract::showDemands() {
    // Start calls this without the size checks of Interact, so only the shared length is walked.
    const size_t n = txts.size() < counts.size() ? txts.size() : counts.size();
    for (size_t i = 0; i < n; ++i) {
        quest::showInt(txts[i], counts[i]);
        if (counts[i] < 1) {
            if (txts[i]) txts[i]->object().setActive(false);
            if (i < galka.size()) quest::setShown(galka[i], true);
        }
    }
}

}  // namespace hs
