/*
 * slLocalze checks the language on every update, so its pair follows a change without being told;
 * the buttons pass their clicks to the shared Localization. Without one, the pair shows obj2 and
 * clicks do nothing.
 */
#include "localization/language_switch.h"

#include "localization/localization.h"

namespace hs {

void slLocalze::describe(ClassBuilder<slLocalze>& c) {
    c.field("obj1", &slLocalze::obj1).field("obj2", &slLocalze::obj2);
}

void slLocalze::update() {
    Localization* l = Localization::Instance();
    const bool ru = l && l->russian();
    if (obj1 && obj1->activeSelf() != ru) obj1->setActive(ru);
    // obj2 must be the opposite of ru, so here equality is the mismatch.
    if (obj2 && obj2->activeSelf() == ru) obj2->setActive(!ru);
}

void EnglishButton::describe(ClassBuilder<EnglishButton>& c) {
    c.op("OnButtonClick", &EnglishButton::OnButtonClick);
}

void EnglishButton::OnButtonClick() {
    if (Localization* l = Localization::Instance()) l->OnEnglishButtonClick();
}

void RussianButton::describe(ClassBuilder<RussianButton>& c) {
    c.op("OnButtonClick", &RussianButton::OnButtonClick);
}

void RussianButton::OnButtonClick() {
    if (Localization* l = Localization::Instance()) l->OnRussianButtonClick();
}

}  // namespace hs
