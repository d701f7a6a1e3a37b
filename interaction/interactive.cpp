/*
 * Looks up the animator and outline of an interactive object on first request, keeps them in
 * handles, and reads or switches the highlight through the outline's child object.
 */
#include "interaction/interactive.h"

#include "interaction/outline.h"

namespace hs {

void Interactive::describe(ClassBuilder<Interactive>& c) {
    c.field("animator", &Interactive::animator)
        .field("outline", &Interactive::outline)
        .op("Interact", &Interactive::Interact);
}

hs::Animator* Interactive::Animator() {
    // A failed lookup is not remembered: while the handle is empty, each call searches again.
    if (!animator) animator = object().getComponent<hs::Animator>();
    return animator.get();
}

hs::Outline* Interactive::Outline() {
    if (!outline) outline = object().getComponent<hs::Outline>();
    return outline.get();
}

bool Interactive::Outlined() {
    hs::Outline* o = Outline();
    return o && o->outlineObject && o->outlineObject->activeSelf();
}

void Interactive::Outlined(bool on) {
    hs::Outline* o = Outline();
    if (o && o->outlineObject) o->outlineObject->setActive(on);
}

}  // namespace hs
