/*
 * Plays a short scene at the well when the needed kind is in the hand, and shows a hint otherwise.
 * Interact swaps chainikObj for chainikAnim, and water swaps them back after its wait; the
 * inventory is only read.
 */
#include "interaction/kolodec_interact.h"

#include "interaction/hint.h"
#include "interaction/inventory_script.h"
#include "platform/audio/audio_source.h"
#include "quests/quest_text.h"

namespace hs {

void KolodecInteract::describe(ClassBuilder<KolodecInteract>& c) {
    c.field("chainikAnim", &KolodecInteract::chainikAnim)
        .field("chainikObj", &KolodecInteract::chainikObj)
        .field("textPods", &KolodecInteract::textPods)
        .routine("water", &KolodecInteract::water);
}

void KolodecInteract::Interact() {
    InventoryScript* inv = InventoryScript::instance.get();
    // If anything here is absent the press does nothing, not even the hint. Reading kind 5 needs
    // at least 6 counts.
    if (!inv || !chainikAnim || !chainikObj || inv->counts.size() <= static_cast<size_t>(kNeeded)) return;
    // A hand can hold a kind whose count is zero, so both are checked.
    if (inv->counts[kNeeded] >= 1 && inv->currentIndex == kNeeded) {
        quest::setShown(chainikAnim, true);
        quest::setShown(chainikObj, false);
        startRoutine(water());
        return;
    }
    hint::show(*this, textPods, kHintSeconds);
}

Routine KolodecInteract::water() {
    co_await waitSeconds(kWaterSeconds);
    if (auto* s = object().getComponent<AudioSource>()) s->play();
    quest::setShown(chainikAnim, false);
    quest::setShown(chainikObj, true);
}

}  // namespace hs
