#include "interaction/interaction_ray.h"

namespace hs {

void InteractionRay::describe(ClassBuilder<InteractionRay>& c) {
    c.field("maxDistance", &InteractionRay::maxDistance)
        .field("interactionButton", &InteractionRay::interactionButton)
        .field("interactiveObj", &InteractionRay::interactiveObj)
        .field("hasHit", &InteractionRay::hasHit)
        .field("lastInteractive", &InteractionRay::lastInteractive)
        .op("OnInteractionButtonClick", &InteractionRay::OnInteractionButtonClick)
        .op("UnselectLast", &InteractionRay::UnselectLast);
}

void InteractionRay::update() {
    const Transform& t = transform();
    hasHit = physics::raycast(t.position(), t.forward(), hit);
    // Looking into open sky keeps whatever was selected.
    if (!hasHit) return;

    // An object already acted on and going at the end of this frame (a pick-up) is not selected
    // again, so the button does not flash back for that one frame.
    Object* target = hit.object();
    if (hit.distance < maxDistance && target && !target->pendingDestroy() &&
        target->compareTag(kInteractiveTag)) {
        if (auto* it = target->getComponent<Interactive>()) {
            lastInteractive = it;
            it->Outlined(true);
            if (interactionButton) interactionButton->setActive(true);
            return;
        }
    }

    // The per-class index already holds every Interactive in scene order, so this search costs
    // one pass and, once the list has grown to the scene's size, no allocation.
    interactiveObj.clear();
    for (Component* c : world().componentsOf(classInfoOf<Interactive>()))
        if (c->object().activeInHierarchy())
            interactiveObj.emplace_back(static_cast<Interactive*>(c));
    UnselectLast();
}

void InteractionRay::OnInteractionButtonClick() {
    if (Interactive* it = lastInteractive.get()) it->Interact();
    UnselectLast();
}

void InteractionRay::UnselectLast() {
    if (interactionButton) interactionButton->setActive(false);
    Interactive* last = lastInteractive.get();
    if (!last) return;
    last->Outlined(false);
    lastInteractive.reset();
    // Moving the view straight from one interactive object to its neighbour leaves the first
    // outlined: clear every object the last search found.
    for (const Handle<Interactive>& h : interactiveObj) {
        Interactive* entry = h.get();
        if (!entry) continue;
        if (auto* first = entry->object().getComponent<Interactive>()) first->Outlined(false);
    }
}

}  // namespace hs
