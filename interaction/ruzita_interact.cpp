/*
 * A press is answered by the first stage that fits, tested in order: delivery unfinished, jar to
 * give, laser destroyed, otherwise a hint. No stage is stored here; it is worked out each time
 * from the delivery, the jar count and two GameController flags, so the order of the tests
 * matters.
 */
#include "interaction/ruzita_interact.h"

#include "core/game_controller.h"
#include "interaction/genalet_interact.h"
#include "interaction/hint.h"
#include "interaction/inventory_script.h"
#include "quests/quest_text.h"

namespace hs {

void RuzitaInteract::describe(ClassBuilder<RuzitaInteract>& c) {
    c.field("podskazka1", &RuzitaInteract::podskazka1)
        .field("podskazka2", &RuzitaInteract::podskazka2)
        .field("banka", &RuzitaInteract::banka)
        .field("audTalk", &RuzitaInteract::audTalk)
        .field("kachalka", &RuzitaInteract::kachalka)
        .field("finishKT", &RuzitaInteract::finishKT);
}

void RuzitaInteract::Interact() {
    InventoryScript* inv = InventoryScript::instance.get();
    GameController* gc = GameController::instance.get();
    genaletInteract* delivery = genaletInteract::instance.get();
    if (!inv || !gc || !delivery || inv->counts.size() <= static_cast<size_t>(kJar)) return;
    if (!delivery->isComplete) {
        hint::show(*this, podskazka1, kHintSeconds, podskazka2);
        return;
    }
    // With a jar already in the bag, or nakachan set, the press falls through to the laser test.
    if (inv->counts[kJar] == 0 && !gc->nakachan) {
        inv->counts[kJar] = 1;
        inv->connectInventory();
        quest::setShown(banka, false);
        if (audTalk) audTalk->play();
        quest::setShown(kachalka, true);
        return;
    }
    if (gc->isLazerDestroy) {
        quest::setShown(finishKT, true);
        return;
    }
    hint::show(*this, podskazka2, kHintSeconds, podskazka1);
}

}  // namespace hs
