/*
 * Times world frames, samples the object count and prints a report at the end of each period of
 * simulated time. frame() gathers the figures; report() reduces them, compares them with the first
 * period's and clears them for the next. Once growth has been seen the verdict stays set.
 */
#include "app/headless/soak_meter.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace hs {

namespace {

size_t countUnder(const Object& o) {
    size_t n = 1;
    for (const Object* c : o.children()) n += countUnder(*c);
    return n;
}

}  // namespace

SoakMeter::SoakMeter(std::string label, double period, float frameTime, std::FILE* out)
    : label_(std::move(label)), period_s_(period), out_(out), nextReport_(period) {
    // Reserved up front, and frame() stops adding when the room is used, so the meter's own list
    // does not reallocate and add to the memory it watches.
    frameMs_.reserve(static_cast<size_t>(period / frameTime) + 16);
}

size_t SoakMeter::objectCount(const World& world) {
    size_t n = 0;
    for (const Object* o : world.roots()) n += countUnder(*o);
    return n;
}

size_t SoakMeter::residentKiB() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // The second field is resident pages; 25600 pages of 4096 bytes are 102400 KiB. An unreadable
    // file gives 0.
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

void SoakMeter::frame(World& world, float dt) {
    const auto t0 = std::chrono::steady_clock::now();
    world.frame(dt);
    const auto t1 = std::chrono::steady_clock::now();
    if (frameMs_.size() < frameMs_.capacity())
        frameMs_.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
    simulated_ += dt;
    // The count walks the whole tree, so it is taken on frames 0, 60, 120 and so on, outside the
    // timed span.
    if (frames_++ % 60 == 0) {
        const size_t n = objectCount(world);
        objectSum_ += static_cast<double>(n);
        ++objectSamples_;
        objectPeak_ = std::max(objectPeak_, n);
    }
    // Half a frame of slack keeps rounding in the sum from pushing a report to the next frame.
    if (simulated_ + 0.5 * dt >= nextReport_) {
        report(world);
        nextReport_ += period_s_;
    }
}

void SoakMeter::report(World& world) {
    ++period_;
    const double objects = objectSamples_ ? objectSum_ / static_cast<double>(objectSamples_)
                                          : static_cast<double>(objectCount(world));
    const size_t kib = residentKiB();
    const size_t routines = world.routines().liveCount();
    auto pct = [&](double p) {
        if (frameMs_.empty()) return 0.0f;
        // With 200 frames the p50 index is 100. nth_element reorders the list, but nothing reads
        // its order.
        const size_t k = std::min(frameMs_.size() - 1, static_cast<size_t>(p * static_cast<double>(frameMs_.size())));
        std::nth_element(frameMs_.begin(), frameMs_.begin() + static_cast<long>(k), frameMs_.end());
        return frameMs_[k];
    };
    const float p50 = pct(0.50), p95 = pct(0.95), p99 = pct(0.99);
    const float worst = frameMs_.empty() ? 0.0f : *std::max_element(frameMs_.begin(), frameMs_.end());
    const char* note = "";
    if (period_ == 1) {
        firstObjects_ = objects;
        firstKiB_ = kib;
    } else {
        // A first mean of 1000 objects allows up to 1050.
        const bool more = objects > firstObjects_ * (1.0 + kAllowedGrowth);
        const bool bigger = static_cast<double>(kib) > static_cast<double>(firstKiB_) * (1.0 + kAllowedGrowth);
        if (more || bigger) {
            grew_ = true;
            note = more && bigger ? "  GREW: objects and memory" : more ? "  GREW: objects" : "  GREW: memory";
        }
    }
    std::fprintf(out_,
                 "soak %s: at %.2f h: %.1f objects (peak %zu), %zu routines, %zu KiB resident; frame ms p50 %.3f p95 %.3f "
                 "p99 %.3f max %.3f%s\n",
                 label_.c_str(), simulated_ / 3600.0, objects, objectPeak_, routines, kib, p50, p95, p99, worst, note);
    std::fflush(out_);
    frameMs_.clear();
    objectSum_ = 0.0;
    objectSamples_ = 0;
    objectPeak_ = 0;
}

}  // namespace hs
