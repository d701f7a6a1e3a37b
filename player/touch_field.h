#pragma once
// The view-drag panel: while a finger (or the mouse) is down on it, the finger's movement is
// sampled every frame and written to the look input every `timerSmooth` seconds.
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"
#include "player/ui_canvas_controller_input.h"

namespace hs {

class TouchField : public Component {
    HS_COMPONENT(TouchField, Component)
  public:
    Vec2 touchOffset{0.0f};
    Vec2 lastPosition{0.0f};
    static inline Handle<TouchField> instance;
    float timerSmooth = 0.0f;
    float timer = 0.0f;
    Handle<UICanvasControllerInput> cont;
    bool pressed = false;
    bool pressedStick = false;  // the aiming look stick is held
    /// The finger id of the press (-1: the mouse).
    int32_t pointerId = -1;

    static void describe(ClassBuilder<TouchField>& c);
    void awake() override { instance = this; }
    void update() override;

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace hs
