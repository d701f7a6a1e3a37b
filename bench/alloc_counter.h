#pragma once
// Counts heap allocations made through the global operator new (every form), so a benchmark can
// report allocations per frame. Linked into hs_bench once; any benchmark may read it.
#include <cstdint>

namespace hs::bench {

/// Allocations counted since the program started (all threads).
std::uint64_t allocationCount();
/// Adds one to the count: for allocators that bypass operator new (a library's malloc hooks).
void countAllocation();

}  // namespace hs::bench
