/*
 * Shows el_finish when the inherited count reaches its target; Counter does the counting.
 */
#include "quests/electrical.h"

#include "quests/quest_text.h"

namespace hs {

void ELECTRICAL::describe(ClassBuilder<ELECTRICAL>& c) {
    c.field("el_finish", &ELECTRICAL::el_finish);
}

void ELECTRICAL::reached() {
    quest::setShown(el_finish, true);
}

}  // namespace hs
