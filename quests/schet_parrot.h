#pragma once
// The parrot counter; the deer tells when it is complete.
#include "quests/counter.h"

namespace hs {

class SchetParrot : public CheckCounter {
    HS_COMPONENT(SchetParrot, CheckCounter)
  public:
    static inline Handle<SchetParrot> instance;
    void awake() override {
        Counter::awake();
        instance = this;
    }
};

}  // namespace hs
