#pragma once
// What every collection counter shares: a count shown in a label, a sound for each item, and the
// `complete` flag raised when the count reaches its target exactly (items beyond it count on but
// never complete it again). Each counter class keeps its own single instance.
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class Counter : public Component {
    HS_COMPONENT(Counter, Component)
  public:
    bool complete = false;
    int32_t target_count = 0;
    Handle<Text> txt_schet;
    int32_t schet = 0;
    Handle<AudioSource> aud;

    static void describe(ClassBuilder<Counter>& c);
    /// A stored count below 0 loads as 0, the count of a fresh counter.
    void awake() override;
    void start() override;
    /// One more item: bound in the scene to whatever collects it.
    void addGrib();

  protected:
    /// What the counter shows once its target is reached.
    virtual void reached() {}
};

/// A counter whose count panel gives way to a check mark at its target.
class CheckCounter : public Counter {
    HS_COMPONENT(CheckCounter, Counter)
  public:
    Handle<Object> countUI;
    Handle<Object> GALKA;
    static void describe(ClassBuilder<CheckCounter>& c);

  protected:
    void reached() override;
};

}  // namespace hs
