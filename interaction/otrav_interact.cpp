/*
 * Spends one poison item on a press, shows trigOtrav and closes the spot to further presses;
 * without poison it shows a hint and changes nothing.
 */
#include "interaction/otrav_interact.h"

#include "interaction/hint.h"
#include "interaction/inventory_script.h"
#include "quests/quest_text.h"

namespace hs {

void OtravInteract::describe(ClassBuilder<OtravInteract>& c) {
    c.field("pods", &OtravInteract::pods)
        .field("trigOtrav", &OtravInteract::trigOtrav)
        .field("anim_Otrava", &OtravInteract::anim_Otrava);
}

void OtravInteract::Interact() {
    InventoryScript* inv = InventoryScript::instance.get();
    // Without what the poison sets off, putting it out would only lose it.
    if (!inv || !trigOtrav || inv->counts.size() <= static_cast<size_t>(kPoison)) return;
    // Having the item is enough; it need not be the kind in the hand.
    if (inv->counts[kPoison] < 1) {
        hint::show(*this, pods, kHintSeconds);
        return;
    }
    --inv->counts[kPoison];
    inv->connectInventory();
    if (anim_Otrava) anim_Otrava->play("otrav");
    quest::setShown(trigOtrav, true);
    quest::setBoxCollider(object(), false);
    // The spot may still be highlighted from being looked at when pressed, so the outline is
    // hidden along with the collider.
    Outlined(false);
}

}  // namespace hs
