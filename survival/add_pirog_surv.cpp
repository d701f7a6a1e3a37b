/*
 * Entering the trigger raises isTrig and starts the collect routine; leaving clears the flag,
 * which is how the routine learns to stop. A completed pickup goes to deathSurvManager, which
 * keeps the carried count, and to swanSurvival, whose countP holds back the pie spawner.
 */
#include "survival/add_pirog_surv.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"
#include "survival/death_surv_manager.h"
#include "survival/swan_survival.h"

namespace hs {

void AddPirogSurv::describe(ClassBuilder<AddPirogSurv>& c) {
    c.field("speed", &AddPirogSurv::speed)
        .field("osnova", &AddPirogSurv::osnova)
        .field("uiTimer", &AddPirogSurv::uiTimer)
        .field("img_timer", &AddPirogSurv::img_timer)
        .field("isTrig", &AddPirogSurv::isTrig)
        .routine("collect", &AddPirogSurv::collect);
}

void AddPirogSurv::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kPlayer1Tag)) return;
    if (uiTimer) uiTimer->setActive(true);
    // Set before collect() starts, because its loop ends at once while isTrig is false.
    isTrig = true;
    startRoutine(collect());
}

void AddPirogSurv::onTriggerExit(Collider& other) {
    if (!other.object().compareTag(kPlayer1Tag)) return;
    if (img_timer) img_timer->setFillAmount(1.0f);
    if (uiTimer) uiTimer->setActive(false);
    isTrig = false;
}

Routine AddPirogSurv::collect() {
    // A step that was already waiting when the player left still drains once, then stops.
    while (isTrig) {
        co_await waitSeconds(kStepTime);
        if (!img_timer) co_return;
        // At speed 0.05 a full ring needs about 20 steps of 0.3 seconds, so about six seconds.
        img_timer->setFillAmount(img_timer->fillAmount() - speed);
        if (img_timer->fillAmount() <= 0.0f) {
            if (deathSurvManager* m = deathSurvManager::instance.get()) m->addPirog();
            // Frees one place under maxCountP, so a later spawner pass can lay another pie.
            if (swanSurvival* s = swanSurvival::instance.get()) --s->countP;
            Object* pie = osnova ? osnova.get() : &object();
            world().destroy(pie);
            co_return;
        }
    }
}

}  // namespace hs
