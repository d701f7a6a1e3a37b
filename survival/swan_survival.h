#pragma once
// Pie survival's spawner: chasers and pies appear at random waypoints every five seconds, up to
// their limits, and the chaser limit grows by one every ten seconds for as long as the scene runs.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class swanSurvival : public Component {
    HS_COMPONENT(swanSurvival, Component)
  public:
    static constexpr float kSpawnPeriod = 5.0f;
    static constexpr float kRampPeriod = 10.0f;
    static constexpr int kPieSpread = 8;  // pies land from 8 to the left to 7 to the right

    std::vector<Handle<Object>> waypoint;
    Handle<Object> pirog;
    Handle<Object> zhura;
    Handle<Object> gena;
    int32_t count = 0;
    int32_t maxCount = 0;
    int32_t countP = 0;
    int32_t maxCountP = 0;
    Handle<Text> txt;
    int32_t schet = 0;
    static inline Handle<swanSurvival> instance;

    static void describe(ClassBuilder<swanSurvival>& c);
    void awake() override { instance = this; }
    void start() override;

    /// A chaser killed by pies: both score counters go up.
    void addSCHET();

    Routine spawnerZhura();
    Routine spawnerPirog();
    Routine sloshnNarast();

  private:
    const Object* randomWaypoint();
};

}  // namespace hs
