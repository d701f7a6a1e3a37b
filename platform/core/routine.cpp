#include "platform/core/routine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/core/component.h"
#include "platform/core/sanitizer.h"

namespace hs {

// Coroutine frames come from size classes of 64-byte steps; freed frames go back to their class's
// free list and are reused, so steady routines never reach the system allocator.
namespace {
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
struct FreeBlock {
    FreeBlock* next;
};
// A class's frames are cut from blocks of this size, so that the first few routines of a kind
// that overlap (one starting the next before it ends) find a frame already there. Under
// AddressSanitizer each frame is its own allocation, so an overrun is still caught.
constexpr std::size_t kBlock = 16 * 1024;
constexpr bool kCarved = !kAddressSanitizer;
struct FramePool {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<char*, kClasses> cursor{};
    std::array<char*, kClasses> end{};
    std::size_t inUse = 0;
    std::size_t pooled = 0;
};
FramePool& pool() {
    static FramePool p;
    return p;
}
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
size_t routineFramesInUse() { return pool().inUse; }
size_t routineFramesPooled() { return pool().pooled; }
}  // namespace detail

void* Routine::promise_type::operator new(std::size_t n) {
    std::size_t cls = (n + kStep - 1) / kStep;
    auto& p = pool();
    ++p.inUse;
    if (cls >= kClasses) return ::operator new(n);
    if (FreeBlock* b = p.heads[cls]) {
        p.heads[cls] = b->next;
        --p.pooled;
        return b;
    }
    const std::size_t size = cls * kStep;
    if (!kCarved) return ::operator new(size);
    if (!p.cursor[cls] || p.cursor[cls] + size > p.end[cls]) {
        const std::size_t block = std::max(kBlock, size);
        p.cursor[cls] = static_cast<char*>(::operator new(block));  // blocks live as long as the program
        p.end[cls] = p.cursor[cls] + block;
    }
    void* f = p.cursor[cls];
    p.cursor[cls] += size;
    return f;
}

void Routine::promise_type::operator delete(void* ptr, std::size_t n) {
    std::size_t cls = (n + kStep - 1) / kStep;
    auto& p = pool();
    --p.inUse;
    if (cls >= kClasses) {
        ::operator delete(ptr);
        return;
    }
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.heads[cls];
    p.heads[cls] = b;
    ++p.pooled;
}

void Routine::promise_type::unhandled_exception() {
    std::fputs("a timed routine threw an exception\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& pr = h.promise();
    pr.scheduler->enqueueWait(pr.rec, seconds);
}

RoutineScheduler::RoutineScheduler() {
    recs_.resize(1);  // record 0 means "none"
    heap_.reserve(256);
    pending_.reserve(256);
    due_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

uint32_t RoutineScheduler::allocRec() {
    if (freeHead_) {
        uint32_t i = freeHead_;
        freeHead_ = recs_[i].nextFree;
        recs_[i].nextFree = 0;
        return i;
    }
    recs_.emplace_back();
    return static_cast<uint32_t>(recs_.size() - 1);
}

void RoutineScheduler::releaseRec(uint32_t i) {
    Rec& r = recs_[i];
    // Unlink from the owner's list.
    if (r.owner) {
        if (r.prevOwned) recs_[r.prevOwned].nextOwned = r.nextOwned;
        else r.owner->firstRoutine_ = r.nextOwned;
        if (r.nextOwned) recs_[r.nextOwned].prevOwned = r.prevOwned;
    }
    if (r.h) r.h.destroy();
    r.h = nullptr;
    r.owner = nullptr;
    if (r.queued) ++stale_;  // its entry stays queued until reclaimed or due
    r.used = r.running = r.dead = r.queued = false;
    r.prevOwned = r.nextOwned = 0;
    ++r.gen;
    r.nextFree = freeHead_;
    freeHead_ = i;
    --live_;
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine, double now, uint64_t) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint32_t i = allocRec();
    Rec& r = recs_[i];
    r.h = h;
    r.owner = owner;
    r.seq = nextSeq_++;
    r.used = true;
    h.promise().scheduler = this;
    h.promise().rec = i;
    ++live_;
    // Link at the head of the owner's list.
    r.nextOwned = owner->firstRoutine_;
    if (r.nextOwned) recs_[r.nextOwned].prevOwned = i;
    owner->firstRoutine_ = i;
    RoutineId id{i, r.gen};
    now_ = now;
    resumeRec(i);
    return isLive(id) ? id : RoutineId{};
}

bool RoutineScheduler::isLive(RoutineId id) const {
    return id.rec && id.rec < recs_.size() && recs_[id.rec].used && recs_[id.rec].gen == id.gen &&
           !recs_[id.rec].dead;
}

void RoutineScheduler::resumeRec(uint32_t i) {
    std::coroutine_handle<> h = recs_[i].h;
    recs_[i].running = true;
    h.resume();
    // The record vector may have grown while the routine ran: index again.
    Rec& r = recs_[i];
    r.running = false;
    if (r.dead || h.done()) releaseRec(i);
}

void RoutineScheduler::kill(uint32_t i) {
    Rec& r = recs_[i];
    if (!r.used || r.dead) return;
    if (r.running) {
        // It is on the stack right now (it hid its own object): end it when it next suspends.
        r.dead = true;
        return;
    }
    releaseRec(i);
}

void RoutineScheduler::stop(RoutineId id) {
    if (isLive(id)) kill(id.rec);
}

void RoutineScheduler::stopOwnedBy(Component* c) {
    uint32_t i = c->firstRoutine_;
    while (i) {
        uint32_t next = recs_[i].nextOwned;
        kill(i);
        i = next;
    }
}

void RoutineScheduler::stopAll() {
    for (uint32_t i = 1; i < recs_.size(); ++i)
        if (recs_[i].used) kill(i);
    heap_.clear();
    pending_.clear();
    stale_ = 0;
}

void RoutineScheduler::enqueueWait(uint32_t rec, float seconds) {
    Rec& r = recs_[rec];
    if (r.dead) return;
    const double wait = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    pending_.push_back(Entry{now_ + wait, r.seq, rec, r.gen});
    r.queued = true;
    // An object hidden and shown over and over leaves one ended entry per cycle: once they are
    // the majority, drop them, so the queue stays proportional to the runs that really wait.
    if (stale_ > 64 && stale_ * 2 > heap_.size() + pending_.size()) reclaimStale();
}

bool RoutineScheduler::current(const Entry& e) const {
    const Rec& r = recs_[e.rec];
    return r.used && r.gen == e.gen && !r.dead;
}

void RoutineScheduler::reclaimStale() {
    auto gone = [this](const Entry& e) { return !current(e); };
    heap_.erase(std::remove_if(heap_.begin(), heap_.end(), gone), heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), later);
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
    stale_ = 0;
}

bool RoutineScheduler::later(const Entry& a, const Entry& b) {
    if (a.deadline != b.deadline) return a.deadline > b.deadline;
    return a.seq > b.seq;
}

void RoutineScheduler::admitPending() {
    for (const Entry& e : pending_) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    pending_.clear();
}

void RoutineScheduler::resumeDue(double now, uint64_t) {
    now_ = now;
    due_.clear();
    while (!heap_.empty() && heap_.front().deadline <= now + kTimeEpsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const Entry e = heap_.back();
        heap_.pop_back();
        if (!current(e)) {
            if (stale_) --stale_;  // ended while it waited
            continue;
        }
        recs_[e.rec].queued = false;
        due_.push_back(e);
    }
    for (const Entry& e : due_) {
        if (!current(e)) continue;  // ended by a routine resumed before it
        resumeRec(e.rec);
    }
    due_.clear();
    // Waits begun while resuming count from the next frame on, even a wait of 0.
    admitPending();
}

}  // namespace hs
