#pragma once
// Buddy survival's spawner and score: buddies appear at random waypoints every five seconds up to
// a fixed number; each catch scores, buys five more seconds on the countdown and shows the reward.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class TimerMiss;

class spawnDruzhok : public Component {
    HS_COMPONENT(spawnDruzhok, Component)
  public:
    static constexpr float kSpawnPeriod = 5.0f;
    static constexpr float kCatchBonus = 5.0f;

    std::vector<Handle<Object>> waypoint;
    Handle<Object> druzhok;
    Handle<TimerMiss> timer;
    int32_t count = 0;
    int32_t maxCount = 0;
    Handle<Text> txt;
    Handle<Object> pirozhok;
    int32_t schet = 0;
    static inline Handle<spawnDruzhok> instance;

    static void describe(ClassBuilder<spawnDruzhok>& c);
    void awake() override { instance = this; }
    void start() override;

    void addSCHET();
    Routine spawnerZhura();
};

}  // namespace hs
