#include "quests/add_grib.h"

#include "core/player_tags.h"
#include "interaction/inventory_script.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"

namespace hs {

void addGrib::describe(ClassBuilder<addGrib>& c) {
    c.field("id", &addGrib::id)
        .field("addCount", &addGrib::addCount)
        .field("speed", &addGrib::speed)
        .field("osnova", &addGrib::osnova)
        .field("uiTimer", &addGrib::uiTimer)
        .field("img_timer", &addGrib::img_timer)
        .field("isTrig", &addGrib::isTrig)
        .field("anim", &addGrib::anim)
        .field("onGathered", &addGrib::onGathered)
        .routine("gather", &addGrib::gather);
}

void addGrib::onTriggerEnter(Collider& other) {
    if (gathered_ || !img_timer || !other.object().compareTag(kPlayer1Tag)) return;
    quest::setShown(uiTimer, true);
    isTrig = true;
    if (anim) anim->play("liv");
    // A run still waiting from a visit just before would tick twice as fast: only one runs.
    stopRoutine(run_);
    run_ = startRoutine(gather());
}

void addGrib::onTriggerExit(Collider& other) {
    if (gathered_ || !img_timer || !other.object().compareTag(kPlayer1Tag)) return;
    img_timer->setFillAmount(1.0f);
    quest::setShown(uiTimer, false);
    isTrig = false;
    if (anim) anim->play("idle");
}

Routine addGrib::gather() {
    if (!isTrig || !img_timer) co_return;
    co_await waitSeconds(kTickSeconds);
    if (!isTrig) co_return;
    img_timer->setFillAmount(img_timer->fillAmount() - speed);
    if (img_timer->fillAmount() <= 0.0f) {
        // Gathered once: even if the removed object is not this one, nothing is added again.
        gathered_ = true;
        isTrig = false;
        // No leave follows the removal: the bar is set back here, ready for the next thing that
        // shares it.
        img_timer->setFillAmount(1.0f);
        quest::setShown(uiTimer, false);
        if (osnova) world().destroy(osnova.get());
        if (InventoryScript* inv = InventoryScript::instance.get()) inv->addInventory(id, addCount);
        for (const Binding& b : onGathered) b.invoke();
        co_return;
    }
    run_ = startRoutine(gather());
}

}  // namespace hs
