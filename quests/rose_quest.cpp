#include "quests/rose_quest.h"

#include "core/player_tags.h"
#include "core/saved_keys.h"
#include "interaction/inventory_script.h"
#include "platform/store/saved_state.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"

namespace hs {

void roseCheker::describe(ClassBuilder<roseCheker>& c) {
    c.field("roseTrigger", &roseCheker::roseTrigger).field("roseWaypoint", &roseCheker::roseWaypoint);
}

void roseCheker::update() {
    InventoryScript* inv = InventoryScript::instance.get();
    if (!inv || inv->counts.size() <= static_cast<size_t>(kRoses) || inv->counts[kRoses] <= kEnough) return;
    quest::setShown(roseTrigger, true);
    quest::setShown(roseWaypoint, true);
    world().destroy(&object());
}

void roseMinus::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kPlayer1Tag)) return;
    InventoryScript* inv = InventoryScript::instance.get();
    // Only a delivery of the roses the checker asked for earns the rose ending; walking in
    // empty-handed (again, or into a trigger the level shows from the start) does not.
    if (!inv || inv->counts.size() <= static_cast<size_t>(roseCheker::kRoses) ||
        inv->counts[roseCheker::kRoses] <= roseCheker::kEnough)
        return;
    inv->counts[roseCheker::kRoses] = 0;
    inv->connectInventory();
    prefs().setInt(keys::kRoseQuest, 1);
}

}  // namespace hs
