/*
 * Allocates components from pools by size and passes their enabling and routine calls on to the
 * object's world. Freed memory goes on the free list of its size class and is taken from there
 * before more is carved from a block. The pools are shared by all pooled components and take no
 * lock, so creation and destruction must not run on two threads at once. The enabled flag alone
 * does not make a component active: it must also be created, not being destroyed, and on an active
 * object.
 */
#include "platform/core/component.h"

#include <array>

#include "platform/core/object.h"
#include "platform/core/sanitizer.h"
#include "platform/core/world.h"

namespace hs {

namespace {
// Size classes of 16 bytes up to 1 KiB, carved from 64 KiB blocks; freed components go back to
// their class's free list. Under AddressSanitizer every component is its own allocation, so a use
// after destroy is still caught.
constexpr bool kPooled = !kAddressSanitizer;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kBlock = 64 * 1024;
struct FreeNode {
    FreeNode* next;
};
struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};
std::array<SizeClass, kClasses>& sizeClasses() {
    static std::array<SizeClass, kClasses> classes;
    return classes;
}
}  // namespace

void* Component::operator new(std::size_t n) {
    // Rounds up to whole grains: 40 bytes gives class 3, a 48-byte piece. Class 63, 1008 bytes, is
    // the largest pooled.
    const std::size_t cls = (n + kGrain - 1) / kGrain;
    if (!kPooled || cls >= kClasses) return ::operator new(n);
    SizeClass& sc = sizeClasses()[cls];
    if (FreeNode* f = sc.free) {
        sc.free = f->next;
        return f;
    }
    const std::size_t size = cls * kGrain;
    // A tail too short for one more piece is left unused: 48-byte pieces fit a block 1365 times
    // and leave 16 bytes.
    if (sc.cursor + size > sc.end || !sc.cursor) {
        sc.cursor = static_cast<char*>(::operator new(kBlock));  // blocks live as long as the program
        sc.end = sc.cursor + kBlock;
    }
    void* p = sc.cursor;
    sc.cursor += size;
    return p;
}

void Component::operator delete(void* p, std::size_t n) {
    // The destructor is virtual, so n is the size of the object's real class and leads back to the
    // size class operator new used.
    const std::size_t cls = (n + kGrain - 1) / kGrain;
    if (!kPooled || cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeNode*>(p);
    f->next = sizeClasses()[cls].free;
    sizeClasses()[cls].free = f;
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && !destroying_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    world().syncRun(this);
    // Before creation, or on an inactive object, neither enableComponent nor disableComponent is
    // called.
    if (!created_ || !object_->activeInHierarchy()) return;
    if (on) world().enableComponent(this);
    else world().disableComponent(this);
}

RoutineId Component::startRoutine(Routine r) {
    if (destroying_ || !object_->activeInHierarchy()) return {};  // the frame is freed with r
    World& w = world();
    return w.routines().start(this, std::move(r), w.time(), w.frameCount());
}

bool Component::startRoutine(std::string_view name) {
    const RoutineInfo* info = classInfo().routine(name);
    if (!info) return false;
    // True here means that the class has the routine, not that it was started.
    if (destroying_ || !object_->activeInHierarchy()) return true;
    startRoutine(info->make(this));
    return true;
}

void Component::stopRoutine(RoutineId id) { world().routines().stop(id); }

void Component::stopAllRoutines() { world().routines().stopOwnedBy(this); }

}  // namespace hs
