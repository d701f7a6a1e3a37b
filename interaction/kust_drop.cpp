/*
 * Shakes a bush on each press and, while berries remain, hides one on it and creates another at
 * the matching spawn point. index is both the number already picked and the next berry to go. A
 * second component plays a sound when the player enters its trigger.
 */
#include "interaction/kust_drop.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"

namespace hs {

void kustDrop::describe(ClassBuilder<kustDrop>& c) {
    c.field("index", &kustDrop::index)
        .field("animKust", &kustDrop::animKust)
        .field("aud", &kustDrop::aud)
        .field("berrys", &kustDrop::berrys)
        .field("spawnPoints", &kustDrop::spawnPoints)
        .field("berryTemplate", &kustDrop::berryTemplate);
}

void kustDrop::awake() {
    // A bush starts full (0) or partly picked (up to 4, bare); anything else is a full bush.
    if (index < 0 || index > kBerries) index = 0;
}

void kustDrop::Interact() {
    if (!berryTemplate || berrys.size() < kBerries || spawnPoints.size() < kBerries) return;
    if (animKust) animKust->play("hit");
    if (aud) aud->play();
    // Tested after the animation and sound, so a bare bush, at index 4, still shakes but drops
    // nothing.
    if (index < 0 || index >= kBerries) return;
    const size_t i = static_cast<size_t>(index);
    quest::setShown(berrys[i], false);
    if (spawnPoints[i]) world().instantiate(*berryTemplate, spawnPoints[i]->transform().position(),
                           Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The berry counts as picked even if its spawn point is empty.
    ++index;
}

void kustSound::describe(ClassBuilder<kustSound>& c) {
    c.field("aud", &kustSound::aud);
}

void kustSound::onTriggerEnter(Collider& other) {
    if (aud && other.object().compareTag(kPlayer1Tag)) aud->play();
}

}  // namespace hs
