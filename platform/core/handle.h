#pragma once
// Weak handles: every reference between scene objects and components goes through one. A handle to
// something destroyed reads as empty, so "does it still exist" is a plain test: `if (h) ...`.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/assert.h"

namespace hs {

class Referent;

namespace detail {
struct Slot {
    Referent* ptr = nullptr;
    uint32_t gen = 1;
    uint32_t nextFree = 0;
};
// One table for the whole process, so handles (static single instances too) resolve without a
// world at hand. Slot 0 is never used: a zero handle is empty.
std::vector<Slot>& slotTable();
uint32_t allocSlot(Referent* r);
void freeSlot(uint32_t index);
}  // namespace detail

/// Anything a handle can point at: scene objects and components.
class Referent {
public:
    Referent() : slot_(detail::allocSlot(this)) {}
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;
    virtual ~Referent() { detail::freeSlot(slot_); }
    uint32_t slotIndex() const { return slot_; }
    uint32_t slotGeneration() const { return detail::slotTable()[slot_].gen; }
    /// Cuts every handle to this referent now (destroy calls it before the memory goes).
    void revokeHandles();

private:
    uint32_t slot_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) {
        if (p) {
            slot_ = p->slotIndex();
            gen_ = p->slotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : Handle(static_cast<T*>(o.get())) {}

    /// The referent, or nullptr once it is destroyed (or for an empty handle).
    T* get() const {
        if (slot_ == 0) return nullptr;
        const detail::Slot& s = detail::slotTable()[slot_];
        return s.gen == gen_ ? static_cast<T*>(s.ptr) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        HS_ASSERT(p, "dereferenced an empty handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = gen_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace hs
