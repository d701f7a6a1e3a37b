/*
 * A press trades an unpeeled potato for a peeled one across a delay: Interact takes the first at
 * once, and peeling() adds the second after its wait. The flag iscan is the lock between them,
 * cleared by the press and set when the routine resumes.
 */
#include "interaction/potato_interact.h"

#include "interaction/hint.h"
#include "interaction/inventory_script.h"
#include "platform/audio/audio_source.h"

namespace hs {

void PotatoInteract::describe(ClassBuilder<PotatoInteract>& c) {
    c.field("bucketAnim", &PotatoInteract::bucketAnim)
        .field("iscan", &PotatoInteract::iscan)
        .field("textPods", &PotatoInteract::textPods)
        .routine("peeling", &PotatoInteract::peeling);
}

void PotatoInteract::Interact() {
    InventoryScript* inv = InventoryScript::instance.get();
    // kPeeled is the higher of the two indexes, so this one size test covers both.
    if (!iscan || !inv || inv->counts.size() <= static_cast<size_t>(kPeeled)) return;
    if (inv->counts[kUnpeeled] < 1) {
        hint::show(*this, textPods, kHintSeconds);
        return;
    }
    if (bucketAnim) bucketAnim->play("chistka");
    --inv->counts[kUnpeeled];
    inv->connectInventory();
    if (auto* s = object().getComponent<AudioSource>()) s->play();
    startRoutine(peeling());
    iscan = false;
}

Routine PotatoInteract::peeling() {
    co_await waitSeconds(kPeelSeconds);
    iscan = true;
    // Looked up again because the inventory may have changed during the wait.
    if (InventoryScript* inv = InventoryScript::instance.get();
        inv && inv->counts.size() > static_cast<size_t>(kPeeled)) {
        ++inv->counts[kPeeled];
        inv->connectInventory();
    }
}

}  // namespace hs
