#pragma once
// Small behaviours of the engine's example scene: something that turns, something that blinks on
// a timer, and a counter that a button drives.
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

/// Turns its object about the vertical axis at a steady rate (degrees per second of game time).
class Spinner : public Component {
    HS_COMPONENT(Spinner, Component)
public:
    float degreesPerSecond = 45.0f;
    static void describe(ClassBuilder<Spinner>& c) { c.field("degreesPerSecond", &Spinner::degreesPerSecond); }
    void update() override { transform().rotate(Vec3(0.0f, degreesPerSecond * world().deltaTime(), 0.0f)); }
};

/// Shows and hides its target every `period` seconds, by a routine that starts a new run of itself.
class Blinker : public Component {
    HS_COMPONENT(Blinker, Component)
public:
    Handle<Object> target;
    float period = 1.0f;
    int32_t blinks = 0;
    static void describe(ClassBuilder<Blinker>& c) {
        c.field("target", &Blinker::target).field("period", &Blinker::period).field("blinks", &Blinker::blinks)
            .routine("blink", &Blinker::blink);
    }
    void start() override { startRoutine(blink()); }
    Routine blink() {
        co_await waitSeconds(period);
        if (target) target->setActive(!target->activeSelf());
        ++blinks;
        startRoutine(blink());
    }
};

/// Counts presses of a button and shows the count.
class ClickCounter : public Component {
    HS_COMPONENT(ClickCounter, Component)
public:
    Handle<Text> label;
    int32_t count = 0;
    static void describe(ClassBuilder<ClickCounter>& c) {
        c.field("label", &ClickCounter::label).field("count", &ClickCounter::count)
            .op("add", &ClickCounter::add).op("press", &ClickCounter::press);
    }
    void press() { add(1); }
    void add(int n);
};

/// Loads a scene by build index (a menu button binds to it).
class SceneButton : public Component {
    HS_COMPONENT(SceneButton, Component)
public:
    static void describe(ClassBuilder<SceneButton>& c) { c.op("load", &SceneButton::load); }
    void load(int index) { world().requestLoad(std::to_string(index)); }
};

void registerDemoClasses();

}  // namespace hs
