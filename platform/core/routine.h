#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs at once up to its first
// wait, waits on scaled seconds or one frame, and ends for good when its object is deactivated or
// destroyed. Frames come from a pool and waits store their deadline inline, so a routine that
// restarts itself forever allocates nothing after warm-up.
//
// Write routines as member functions (`Routine barBar();`), never as capturing lambdas: a lambda's
// captures die at the first suspension.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hs {

class Component;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t rec = 0;

        static void* operator new(std::size_t n);
        static void operator delete(void* p, std::size_t n);
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

/// `co_await waitSeconds(s)`: resumes in the first frame whose scaled time is at or past now + s.
/// A wait of 0 or less still takes one frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float s) { return WaitSeconds{s}; }
/// `co_await nextFrame()`: resumes in the next frame.
inline WaitSeconds nextFrame() { return WaitSeconds{0.0f}; }

/// Identifies one run of a routine (for stopping it); empty after the run ends.
struct RoutineId {
    uint32_t rec = 0;
    uint32_t gen = 0;
    explicit operator bool() const { return rec != 0; }
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs r at once up to its first wait; the run then belongs to owner.
    RoutineId start(Component* owner, Routine r, double now, uint64_t frame);
    void stop(RoutineId id);
    /// Ends every run owned by c (its object was hidden or destroyed).
    void stopOwnedBy(Component* c);
    /// Resumes, in deadline then start order, every run whose wait is over at time now.
    void resumeDue(double now, uint64_t frame);
    /// Waits begun between frames become eligible for the next resumeDue.
    void admitPending();
    /// Ends every run (the world is going away).
    void stopAll();

    size_t liveCount() const { return live_; }
    /// Wait entries held (queued for a deadline or for the next frame), ended runs' included
    /// until they are reclaimed: stays within a small multiple of the waiting runs.
    size_t queuedWaitCount() const { return heap_.size() + pending_.size(); }
    bool isLive(RoutineId id) const;

    // Called by the wait awaitable.
    void enqueueWait(uint32_t rec, float seconds);

private:
    struct Rec {
        std::coroutine_handle<> h;
        Component* owner = nullptr;
        uint64_t seq = 0;
        uint32_t gen = 1;
        uint32_t prevOwned = 0, nextOwned = 0, nextFree = 0;
        bool used = false, running = false, dead = false;
        bool queued = false;  // one of its wait entries sits in heap_ or pending_
    };
    struct Entry {
        double deadline;
        uint64_t seq;
        uint32_t rec;
        uint32_t gen;
    };
    static bool later(const Entry& a, const Entry& b);

    uint32_t allocRec();
    void releaseRec(uint32_t i);
    void resumeRec(uint32_t i);
    void kill(uint32_t i);
    bool current(const Entry& e) const;
    void reclaimStale();

    std::vector<Rec> recs_;
    uint32_t freeHead_ = 0;
    std::vector<Entry> heap_;
    std::vector<Entry> pending_;
    std::vector<Entry> due_;
    uint64_t nextSeq_ = 1;
    size_t live_ = 0;
    size_t stale_ = 0;  // entries of runs that ended while they waited
    double now_ = 0.0;
};

namespace detail {
/// Frame-pool statistics, for tests and benchmarks.
size_t routineFramesInUse();
size_t routineFramesPooled();
}  // namespace detail

}  // namespace hs
