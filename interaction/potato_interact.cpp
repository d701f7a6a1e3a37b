#include "interaction/potato_interact.h"

#include "interaction/inventory_script.h"
#include "platform/audio/audio_source.h"
#include "quests/quest_text.h"

namespace hs {

void PotatoInteract::describe(ClassBuilder<PotatoInteract>& c) {
    c.field("bucketAnim", &PotatoInteract::bucketAnim)
        .field("iscan", &PotatoInteract::iscan)
        .field("textPods", &PotatoInteract::textPods)
        .routine("peeling", &PotatoInteract::peeling)
        .routine("hintTimer", &PotatoInteract::hintTimer);
}

void PotatoInteract::Interact() {
    InventoryScript* inv = InventoryScript::instance.get();
    if (!iscan || !inv || inv->counts.size() <= static_cast<size_t>(kPeeled)) return;
    if (inv->counts[kUnpeeled] < 1) {
        if (!textPods) return;
        quest::setShown(textPods, true);
        startRoutine(hintTimer());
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
    if (InventoryScript* inv = InventoryScript::instance.get();
        inv && inv->counts.size() > static_cast<size_t>(kPeeled)) {
        ++inv->counts[kPeeled];
        inv->connectInventory();
    }
}

Routine PotatoInteract::hintTimer() {
    co_await waitSeconds(kHintSeconds);
    quest::setShown(textPods, false);
}

}  // namespace hs
