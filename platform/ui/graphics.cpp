/*
 * Registers the fields of images, labels and canvas groups by name, and combines the canvas groups
 * that apply to an element into one state. The controls and the hit test call groupStateOf
 * whenever they need the answer, so a changed group takes effect without any notification.
 */
#include "platform/ui/graphics.h"

namespace hs {

// fillAmount is bound to the stored member, not to setFillAmount; onValidate is what brings such a
// value into 0..1.
void Image::describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget);
}

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("raycastTarget", &Text::raycastTarget);
}

void CanvasGroup::describe(ClassBuilder<CanvasGroup>& c) {
    c.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

GroupState groupStateOf(const Object& o) {
    GroupState s;
    // Starts at the element itself, so a group on the same object counts too.
    for (const Object* x = &o; x; x = x->parent()) {
        const CanvasGroup* g = x->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while one group that says no settles
        // either flag for everything below it.
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

}  // namespace hs
