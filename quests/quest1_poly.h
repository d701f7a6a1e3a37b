#pragma once
// Floor cleaning: ten dirt spots wiped with the mop win the quest. Each spot reacts to the
// cleaning tool's collider (tag "tryap") once, then fades away.
#include <string_view>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

/// The tag of the cleaning tools' colliders, which wipe dirt spots.
inline constexpr std::string_view kCleaningToolTag = "tryap";

class Quest1Poly : public Component {
    HS_COMPONENT(Quest1Poly, Component)
  public:
    static constexpr int kTarget = 10;

    int32_t count1 = 0;
    Handle<Text> count1_txt;
    static inline Handle<Quest1Poly> instance;

    static void describe(ClassBuilder<Quest1Poly>& c);
    void awake() override { instance = this; }

    void addCount1();
    void addCount2();
    void chekWin();
    void clearStat();
};

class DirtTrigger : public Component {
    HS_COMPONENT(DirtTrigger, Component)
  public:
    bool first = false;   // counts towards the ten
    bool second = false;  // only checks the win again

    static void describe(ClassBuilder<DirtTrigger>& c);
    void onTriggerEnter(Collider& other) override;
    /// The spot's collider goes at once, so a second touch cannot count it; the spot itself
    /// half a second later.
    Routine removeSpot();
};

/// The removal both kinds of dirt spot share.
Routine wipeAway(Component& spot);

}  // namespace hs
