/*
 * Reads the saved skin index and leaves just that model active, at start and on each SkinUpdate
 * call.
 */
#include "menus/skins_chek.h"

#include "core/saved_keys.h"
#include "platform/store/saved_state.h"

namespace hs {

void SkinsChek::describe(ClassBuilder<SkinsChek>& c) {
    c.field("skins", &SkinsChek::skins).op("SkinUpdate", &SkinsChek::SkinUpdate);
}

void SkinsChek::SkinUpdate() {
    int worn = prefs().getInt(keys::kSkin);
    if (worn < 0 || static_cast<size_t>(worn) >= skins.size()) worn = 0;
    for (const auto& s : skins)
        if (s) s->setActive(false);
    // An empty list leaves worn at 0, which still names nothing.
    if (!skins.empty() && skins[static_cast<size_t>(worn)]) skins[static_cast<size_t>(worn)]->setActive(true);
}

}  // namespace hs
