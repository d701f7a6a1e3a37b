#pragma once
// The electricity counter: at its target the finished-wiring object shows.
#include "quests/counter.h"

namespace hs {

class ELECTRICAL : public Counter {
    HS_COMPONENT(ELECTRICAL, Counter)
  public:
    static inline Handle<ELECTRICAL> instance;
    Handle<Object> el_finish;
    static void describe(ClassBuilder<ELECTRICAL>& c);
    void awake() override {
        Counter::awake();
        instance = this;
    }

  protected:
    void reached() override;
};

}  // namespace hs
