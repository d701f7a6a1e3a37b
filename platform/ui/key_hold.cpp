/*
 * Compares a key's state with the last one reported and passes changes to the object's other
 * pointer-handling components as down and up calls.
 */
#include "platform/ui/key_hold.h"

namespace hs {

void KeyHold::update() {
    if (key_ == Key::None) return;
    const bool held = world().input().key(key_);
    if (held != holding_) tellPointer(held);
}

void KeyHold::onDisable() {
    // Otherwise those components would get no up call for this hold.
    if (holding_) tellPointer(false);
}

void KeyHold::tellPointer(bool down) {
    holding_ = down;
    PointerEvent e;
    e.pointerId = -1;
    for (const auto& c : object().components()) {
        if (c.get() == this || !c->handlesPointer()) continue;
        if (down)
            c->onPointerDown(e);
        else
            c->onPointerUp(e);
    }
}

}  // namespace hs
