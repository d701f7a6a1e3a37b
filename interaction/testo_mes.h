#pragma once
// The kneading bowl: one press with both dough materials (kinds 0 and 8) at hand starts a
// batch, ten more presses at least 0.8 s apart knead it, and the finished dough goes to the
// shaping table.
#include "interaction/interactive.h"
#include "platform/ui/graphics.h"

namespace hs {

class TestoMes : public Interactive {
    HS_COMPONENT(TestoMes, Interactive)
  public:
    static constexpr float kKneadStep = 0.1f;
    static constexpr float kCoolDown = 0.8f;
    static constexpr float kHintSeconds = 3.0f;

    Handle<hs::Animator> animPot;
    Handle<Object> testoMesUI;
    Handle<Image> progressBar;
    bool zamesStart = false;
    Handle<Object> pods1;
    Handle<Object> pods2;
    Handle<Object> pods3;
    bool testoFinish = false;
    bool timerFin = true;
    static inline Handle<TestoMes> instance;

    static void describe(ClassBuilder<TestoMes>& c);
    void awake() override { instance = this; }
    void Interact() override;

    /// Ready for a new batch (the table has used the last one up).
    void testoReload();
    /// Hides this station's hints.
    void podsnowfalse();

    Routine hintTimer();
    Routine coolDown();

  private:
    void knead();
    void showHint(const Handle<Object>& hint);
};

}  // namespace hs
