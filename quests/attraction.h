#pragma once
// The attraction counter: it only counts and raises its flag.
#include "quests/counter.h"

namespace hs {

class Attraction : public Counter {
    HS_COMPONENT(Attraction, Counter)
  public:
    static inline Handle<Attraction> instance;
    void awake() override {
        Counter::awake();
        instance = this;
    }
};

}  // namespace hs
