/*
 * A log from the hand turns into new objects at the spawn points after a wait. Interact checks the
 * inventory, takes the log and closes the block; chop() does the spawning and opens it again. The
 * block is closed in two ways at once, by the active flag and by its box collider.
 */
#include "interaction/rubka_drov.h"

#include "interaction/hint.h"
#include "interaction/inventory_script.h"
#include "quests/quest_text.h"

namespace hs {

void RubkaDrov::describe(ClassBuilder<RubkaDrov>& c) {
    c.field("anim", &RubkaDrov::anim)
        .field("poleno", &RubkaDrov::poleno)
        .field("spawnPoints", &RubkaDrov::spawnPoints)
        .field("active", &RubkaDrov::active)
        .field("podskazkaText", &RubkaDrov::podskazkaText)
        .routine("chop", &RubkaDrov::chop);
}

void RubkaDrov::Interact() {
    InventoryScript* inv = InventoryScript::instance.get();
    // Without a log template the block would eat logs and give nothing: it does nothing instead.
    if (!inv || !poleno || inv->counts.size() <= static_cast<size_t>(kLog)) return;
    // Owning a log is not enough: with three logs but another kind selected, the press only shows
    // the hint.
    if (inv->counts[kLog] < 1 || inv->currentIndex != kLog) {
        hint::show(*this, podskazkaText, kHintSeconds);
        return;
    }
    if (!active) return;
    --inv->counts[kLog];
    inv->connectInventory();
    if (inv->counts[kLog] == 0) inv->clearInventory();
    quest::setBoxCollider(object(), false);
    active = false;
    if (anim) anim->play("rubka");
    startRoutine(chop());
}

Routine RubkaDrov::chop() {
    co_await waitSeconds(kChopSeconds);
    // Tested again after the wait; the block reopens even if the template is gone.
    if (poleno) {
        for (const Handle<Object>& p : spawnPoints) {
            if (p) world().instantiate(*poleno, p->transform().position(), p->transform().rotation());
        }
    }
    active = true;
    quest::setBoxCollider(object(), true);
}

}  // namespace hs
