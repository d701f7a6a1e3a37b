#pragma once
// On the sprint button: its presses also go to the view-drag panel, so the thumb that holds the
// sprint button turns the view as it moves.
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"
#include "player/touch_field.h"

namespace hs {

class rotateRunning : public Component {
    HS_COMPONENT(rotateRunning, Component)
  public:
    Handle<TouchField> touch;
    bool pressed = false;

    static void describe(ClassBuilder<rotateRunning>& c);
    void start() override;

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace hs
