#include "player/touch_field.h"

namespace hs {

void TouchField::describe(ClassBuilder<TouchField>& c) {
    c.field("touchOffset", &TouchField::touchOffset)
        .field("lastPosition", &TouchField::lastPosition)
        .field("timerSmooth", &TouchField::timerSmooth)
        .field("timer", &TouchField::timer)
        .field("cont", &TouchField::cont)
        .field("pressed", &TouchField::pressed)
        .field("pressedStick", &TouchField::pressedStick)
        .field("pointerId", &TouchField::pointerId);
}

void TouchField::onPointerDown(const PointerEvent& e) {
    pressed = true;
    pointerId = e.pointerId;
    lastPosition = e.position;
}

void TouchField::onPointerUp(const PointerEvent&) {
    pressed = false;
}

void TouchField::update() {
    if (!pressed) {
        touchOffset = Vec2(0.0f);
        return;
    }
    const Input& in = world().input();
    // The pointer id stands for a place in the touch list, not a finger: anything else is the
    // mouse.
    const Vec2 sample = pointerId >= 0 && pointerId < in.touchCount() ? in.touch(pointerId).position
                                                                      : in.mousePosition();
    touchOffset = sample - lastPosition;
    lastPosition = sample;
    timer += world().deltaTime();
    if (timer >= timerSmooth) {
        if (cont && cont->controlInputs) cont->controlInputs->look = touchOffset;
        timer = 0.0f;
    }
}

}  // namespace hs
