/*
 * Converts a pointer position into a stick value, sends it to the bound operations and moves the
 * knob to match. Presses and drags share onDrag, and release() sends the closing zero and
 * recentres the knob. Values go out only on pointer events, so receivers keep the last one while
 * the finger rests.
 */
#include "player/ui_virtual_joystick.h"

#include <glm/geometric.hpp>

namespace hs {

namespace {
// An offset of 0.4 of the area's size gives 0.4 * 2.5 = 1, the knob's limit.
constexpr float kValueScale = 2.5f;

// The stick's value goes to every operation bound to its output event.
void sendVec2(const std::vector<Binding>& event, Vec2 v) {
    OpArg value;
    value.kind = OpArg::Kind::Vec2;
    value.v = v;
    for (size_t i = 0; i < event.size(); ++i) event[i].invoke(&value);
}
}  // namespace

void UIVirtualJoystick::describe(ClassBuilder<UIVirtualJoystick>& c) {
    using J = UIVirtualJoystick;
    c.field("containerRect", &J::containerRect)
        .field("handleRect", &J::handleRect)
        .field("joystickRange", &J::joystickRange)
        .field("magnitudeMultiplier", &J::magnitudeMultiplier)
        .field("invertXOutputValue", &J::invertXOutputValue)
        .field("invertYOutputValue", &J::invertYOutputValue)
        .field("joystickOutputEvent", &J::joystickOutputEvent);
}

void UIVirtualJoystick::start() {
    placeHandle(Vec2(0.0f));
}

void UIVirtualJoystick::placeHandle(Vec2 p) {
    if (handleRect) handleRect->anchoredPosition = p;
}

void UIVirtualJoystick::onDrag(const PointerEvent& e) {
    Vec2 local;
    if (!containerRect || !containerRect->screenPointToLocal(e.position, local)) return;
    const Vec2 size = containerRect->canvasRect().size();
    // An area without width or height would make the divisions below divide by zero.
    if (size.x == 0.0f || size.y == 0.0f) return;
    const Vec2 value(local.x / size.x * kValueScale, local.y / size.y * kValueScale);
    // Only the knob is limited: an offset of half the width sends 1.25, while the knob stops at 1
    // * joystickRange.
    const Vec2 knob = glm::length(value) > 1.0f ? glm::normalize(value) : value;
    Vec2 out = value;
    if (invertXOutputValue) out.x = -out.x;
    if (invertYOutputValue) out.y = -out.y;
    sendVec2(joystickOutputEvent, out * magnitudeMultiplier);
    placeHandle(knob * joystickRange);
}

void UIVirtualJoystick::onPointerUp(const PointerEvent&) {
    release();
}

void UIVirtualJoystick::release() {
    sendVec2(joystickOutputEvent, Vec2(0.0f));
    placeHandle(Vec2(0.0f));
}

}  // namespace hs
