#pragma once
// The stamina bar that limits sprinting. The sprint button's press and release reach it as
// pointer events on its object; the bar's fill is the stamina. Every 0.075 s of physics steps
// (every fourth step) the bar drains while sprinting and refills otherwise; an empty bar ends
// the sprint with an out-of-breath sound, and only a new press starts it again.
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_event.h"

namespace hs {

class FirstPersonController;

class Stamina : public Component {
    HS_COMPONENT(Stamina, Component)
  public:
    /// A press needs more than this much of the bar.
    static constexpr float kPressMinimum = 0.05f;
    static constexpr float kStepInterval = 0.075f;

    float boostStamina = 1.0f;
    float speed_Stamina = 0.0f;
    float reload_speed_Stamina = 0.0f;
    Handle<AudioSource> aud;
    bool isrunning = false;
    Handle<Image> timerImage;
    static inline Handle<Stamina> instance;
    Handle<FirstPersonController> controller;
    float timer = 0.0f;

    static void describe(ClassBuilder<Stamina>& c);
    void awake() override { instance = this; }
    void start() override;
    void fixedUpdate() override;

    /// The sprint button's press: sprinting starts only while walking on the ground with more
    /// than a twentieth of the bar left.
    void pressRun();
    /// The sprint button's release.
    void releaseRun();

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override { pressRun(); }
    void onPointerUp(const PointerEvent&) override { releaseRun(); }
};

}  // namespace hs
