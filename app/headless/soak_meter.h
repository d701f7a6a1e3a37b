#pragma once
// What a long run watches, period by period of simulated time: the scene's object count, the
// live routines, the process's resident memory and the wall time of each frame (its 50th, 95th
// and 99th percentiles and the slowest). The object count is sampled every second and taken as
// the period's mean (a single moment says more about where the play is than about a leak), with
// its peak beside it. Growth is judged against the first period: a mean object count or resident
// memory more than 5 % above it fails the run. The wall clock measured here never reaches the game.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace hs {

class SoakMeter {
  public:
    static constexpr double kAllowedGrowth = 0.05;

    /// `label` names the run in each line; `period` is in simulated seconds.
    SoakMeter(std::string label, double period, float frameTime, std::FILE* out = stdout);

    /// Runs one frame of the world and counts it; prints a line at the end of each period.
    void frame(World& world, float dt);
    /// True when a period after the first grew beyond the first's objects or memory.
    bool grew() const { return grew_; }
    int periods() const { return period_; }

    static size_t objectCount(const World& world);
    static size_t residentKiB();

  private:
    void report(World& world);

    std::string label_;
    double period_s_;
    std::FILE* out_;
    double simulated_ = 0.0;
    double nextReport_;
    int period_ = 0;
    std::vector<float> frameMs_;  // this period's frames; reserved once for a whole period
    double objectSum_ = 0.0;
    size_t objectSamples_ = 0, objectPeak_ = 0;
    long frames_ = 0;
    double firstObjects_ = 0.0;
    size_t firstKiB_ = 0;
    bool grew_ = false;
};

}  // namespace hs
