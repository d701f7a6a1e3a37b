/*
 * Finds a TouchField at start and passes it the pointer events received here unchanged, so it
 * follows this press by the same pointer id.
 */
#include "player/rotate_running.h"

namespace hs {

void rotateRunning::describe(ClassBuilder<rotateRunning>& c) {
    c.field("touch", &rotateRunning::touch).field("pressed", &rotateRunning::pressed);
}

void rotateRunning::start() {
    touch = world().findObjectOfType<TouchField>();
}

void rotateRunning::onPointerDown(const PointerEvent& e) {
    if (touch) touch->onPointerDown(e);
}

void rotateRunning::onPointerUp(const PointerEvent& e) {
    if (touch) touch->onPointerUp(e);
}

}  // namespace hs
