/*
 * Holds the item counts and the kind in the hand, and carries both over to the bar, the hand
 * models and the thrower. A kind is an index shared by all the lists, which may differ in length;
 * a list with no entry for it is skipped. Code that writes counts directly has to call
 * connectInventory afterwards, or the bar keeps its old numbers. Selecting goes through
 * clearInventory first, so the previous kind's model and frame do not stay lit.
 */
#include "interaction/inventory_script.h"

#include "interaction/rock_drop.h"
#include "platform/text/number_text.h"

namespace hs {

namespace {

template <class T>
T* entry(const std::vector<Handle<T>>& list, int index) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // Callers get null both for an index outside the list and for an empty handle, so one check
    // covers the two.
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

}  // namespace

void InventoryScript::describe(ClassBuilder<InventoryScript>& c) {
    c.field("counts", &InventoryScript::counts)
        .field("currentIndex", &InventoryScript::currentIndex)
        .field("imgs", &InventoryScript::imgs)
        .field("imgsColors", &InventoryScript::imgsColors)
        .field("txts", &InventoryScript::txts)
        .field("handObj", &InventoryScript::handObj)
        .field("hitTemplates", &InventoryScript::hitTemplates)
        .field("hit", &InventoryScript::hit)
        .field("hitButton", &InventoryScript::hitButton)
        .field("audInvSelect", &InventoryScript::audInvSelect)
        .field("audUse", &InventoryScript::audUse)
        .field("useAnim", &InventoryScript::useAnim)
        .op("connectInventory", &InventoryScript::connectInventory)
        .op("clearInventory", &InventoryScript::clearInventory)
        .op("selectObjectHand", &InventoryScript::selectObjectHand)
        .op("useSound", &InventoryScript::useSound);
}

void InventoryScript::start() {
    // Overwrites whatever currentIndex held, so play begins with an empty hand.
    clearInventory();
    connectInventory();
}

void InventoryScript::addInventory(int index, int add) {
    if (index < 0 || static_cast<size_t>(index) >= counts.size()) return;
    counts[static_cast<size_t>(index)] += add;
    connectInventory();
    if (auto* pickUp = object().getComponent<AudioSource>()) pickUp->play();
}

void InventoryScript::connectInventory() {
    for (size_t i = 0; i < counts.size(); ++i) {
        const int index = static_cast<int>(i);
        if (Text* t = entry(txts, index)) {
            char buf[kIntTextMax];
            t->text.assign(buf, intText(counts[i], buf, sizeof buf));
        }
        // A kind with none left loses its icon, though its text is still written as 0.
        if (Image* icon = entry(imgs, index)) icon->object().setActive(counts[i] > 0);
    }
}

void InventoryScript::clearInventory() {
    currentIndex = kEmptyHand;
    for (size_t i = 0; i < handObj.size(); ++i) {
        if (Object* model = handObj[i].get()) model->setActive(false);
        if (Image* frame = entry(imgsColors, static_cast<int>(i))) frame->color = kWhite;
    }
}

void InventoryScript::selectObjectHand(int index) {
    // This has to come before the assignment below, because it sets currentIndex back to
    // kEmptyHand.
    clearInventory();
    currentIndex = index;
    if (Image* frame = entry(imgsColors, index)) frame->color = kRed;
    if (Object* model = entry(handObj, index)) model->setActive(true);
    if (hitButton) hitButton->setActive(isPie(index));
    // Assigned even when the lookup gives null, so a kind without a projectile does not keep the
    // previous kind's bullet.
    if (RockDrop* thrower = hit.get()) thrower->bullet = entry(hitTemplates, index);
    if (audInvSelect) audInvSelect->play();
}

void InventoryScript::useSound() {
    if (audUse) audUse->play();
    if (useAnim) useAnim->play("use");
}

}  // namespace hs
