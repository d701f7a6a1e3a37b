#pragma once
// The key counter; the door manager and the deer read its flag.
#include "quests/counter.h"

namespace hs {

class SchetchiKey : public CheckCounter {
    HS_COMPONENT(SchetchiKey, CheckCounter)
  public:
    static inline Handle<SchetchiKey> instance;
    void awake() override {
        Counter::awake();
        instance = this;
    }
};

}  // namespace hs
