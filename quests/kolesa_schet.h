#pragma once
// Wheel cleaning: four dirt spots on the cart's wheels wiped with the scrubbing brush win the
// quest. The spots react to the cleaning tool's tag "tryap" like the floor's.
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class kolesaSchet : public Component {
    HS_COMPONENT(kolesaSchet, Component)
  public:
    static constexpr int kTarget = 4;

    int32_t count = 0;
    Handle<Text> count_txt;
    static inline Handle<kolesaSchet> instance;

    static void describe(ClassBuilder<kolesaSchet>& c);
    void awake() override { instance = this; }

    void addCount();
    void chekWin();
    void clearStat();
};

class dirtkoltrigger : public Component {
    HS_COMPONENT(dirtkoltrigger, Component)
  public:
    static void describe(ClassBuilder<dirtkoltrigger>& c);
    void onTriggerEnter(Collider& other) override;
    Routine removeSpot();
};

}  // namespace hs
