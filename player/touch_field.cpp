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
    // The press's own finger, found by its id: places in the touch list shift as other fingers
    // lift, and reading one by place turned the view towards another finger. A finger that is
    // gone has not moved; the mouse is pointer -1.
    Vec2 sample = lastPosition;
    if (pointerId < 0) {
        sample = in.mousePosition();
    } else if (const Touch* t = in.touchById(pointerId)) {
        sample = t->position;
    }
    touchOffset = sample - lastPosition;
    lastPosition = sample;
    timer += world().deltaTime();
    if (timer >= timerSmooth) {
        if (cont && cont->controlInputs) cont->controlInputs->look = touchOffset;
        timer = 0.0f;
    }
}

}  // namespace hs
