#pragma once
// The mushroom counter; the deer tells when it is complete.
#include "quests/counter.h"

namespace hs {

class SchechikGribov : public CheckCounter {
    HS_COMPONENT(SchechikGribov, CheckCounter)
  public:
    static inline Handle<SchechikGribov> instance;
    void awake() override {
        Counter::awake();
        instance = this;
    }
};

}  // namespace hs
