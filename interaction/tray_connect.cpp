/*
 * trayConnect turns a pie count into visible models, reading the filling from the Lepka table at
 * the moment of the call. lepkaTriggerButton shows its button while a collider with the
 * kPlayer1Tag tag is inside.
 */
#include "interaction/tray_connect.h"

#include "core/player_tags.h"
#include "interaction/lepka.h"
#include "quests/quest_text.h"
#include "platform/world3d/colliders.h"

namespace hs {

void trayConnect::describe(ClassBuilder<trayConnect>& c) {
    c.field("pirozhki", &trayConnect::pirozhki)
        .field("sosiski", &trayConnect::sosiski)
        .op("connectPirog", &trayConnect::connectPirog);
}

void trayConnect::connectPirog(int index) {
    // Hiding everything first lets a smaller count follow a larger one: after 5, a call with 3
    // leaves only entries 0, 1 and 2 showing.
    for (size_t i = 0; i < pirozhki.size(); ++i) {
        quest::setShown(pirozhki[i], false);
        if (i < sosiski.size()) quest::setShown(sosiski[i], false);
    }
    // Must precede the cast below, where -1 would become a huge number and show every pie.
    if (index <= 0) return;
    const bool sausage = Lepka::instance && Lepka::instance->fillIndex == Lepka::kSausage;
    for (size_t i = 0; i < pirozhki.size() && i < static_cast<size_t>(index); ++i) {
        quest::setShown(pirozhki[i], true);
        if (sausage && i < sosiski.size()) quest::setShown(sosiski[i], true);
    }
}

void lepkaTriggerButton::describe(ClassBuilder<lepkaTriggerButton>& c) {
    c.field("butt", &lepkaTriggerButton::butt);
}

void lepkaTriggerButton::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayer1Tag)) quest::setShown(butt, true);
}

void lepkaTriggerButton::onTriggerExit(Collider& other) {
    if (other.object().compareTag(kPlayer1Tag)) quest::setShown(butt, false);
}

}  // namespace hs
