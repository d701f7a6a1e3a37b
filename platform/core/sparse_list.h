#pragma once
// An ordered list of pointers in which removing leaves a hole: removal is O(1) and keeps the order
// of the rest (scene order, update order), iteration skips the holes, and the holes are squeezed
// out once they outnumber the entries, so the list stays within twice its live size and a removal
// costs O(1) amortised. Each entry knows its own position (the owner keeps it), so removal needs
// no search.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hs {

inline constexpr uint32_t kNoIndex = UINT32_MAX;

template <class T>
class SparseList {
public:
    class iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(T* const* p, T* const* end) : p_(p), end_(end) { skip(); }
        T* operator*() const { return *p_; }
        iterator& operator++() {
            ++p_;
            skip();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const { return p_ == o.p_; }

    private:
        void skip() {
            while (p_ != end_ && !*p_) ++p_;
        }
        T* const* p_ = nullptr;
        T* const* end_ = nullptr;
    };

    iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
    iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
    /// Live entries.
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    /// Positions, holes included (for walks by position, such as back to front).
    size_t slots() const { return items_.size(); }
    /// The entry at a position, nullptr for a hole.
    T* slot(size_t i) const { return items_[i]; }

    /// Appends; returns the entry's position.
    uint32_t push(T* x) {
        items_.push_back(x);
        ++live_;
        return static_cast<uint32_t>(items_.size() - 1);
    }
    /// Room for `n` positions if the list never had any: a list of copies that come and go in
    /// play (a shot, a puff of smoke) then reaches its holes' limit without growing step by step.
    void roomAtFirst(size_t n) {
        if (items_.capacity() == 0) items_.reserve(n);
    }
    /// Leaves a hole at a position that holds an entry.
    void remove(uint32_t i) {
        items_[i] = nullptr;
        --live_;
    }
    /// Whether squeezing pays: the holes outnumber the entries (and there are more than a few).
    bool sparse() const {
        const size_t holes = items_.size() - live_;
        return holes > 16 && holes > live_;
    }
    /// Squeezes the holes out; `moved(x, position)` is told every entry's new position.
    template <class F>
    void compact(F&& moved) {
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (T* x = items_[i]) {
                if (out != i) moved(x, static_cast<uint32_t>(out));
                items_[out++] = x;
            }
        }
        items_.resize(out);
    }
    /// Inserts at a position (compacted first so that positions mean order), shifting the rest;
    /// `moved` is told every new position from there on. O(n): for the rare out-of-order insert.
    template <class F>
    void insertAt(size_t i, T* x, F&& moved) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), x);
        ++live_;
        for (size_t k = i; k < items_.size(); ++k) moved(items_[k], static_cast<uint32_t>(k));
    }
    void clear() {
        items_.clear();
        live_ = 0;
    }
    void reserve(size_t n) { items_.reserve(n); }

private:
    std::vector<T*> items_;
    size_t live_ = 0;
};

}  // namespace hs
