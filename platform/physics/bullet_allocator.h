#pragma once
// Bullet's memory, from a pool of the engine's own. BlockPool is a pool of small memory blocks for a library that makes and frees many small objects while the
// game runs (Bullet: a shape, a body, a broadphase proxy and tree nodes for every collider). Sizes
// are rounded up to size classes, each with its own free list; blocks are cut from chunks taken
// from the system, and a freed block goes back on its class's list for the next request of that
// class. So a game that keeps making and removing the same kinds of things stops asking the
// system for memory once warm and holds constant memory. Larger requests go to the system.
//
// Chunks are never given back while the pool lives. The pool is for one thread at a time (debug
// builds check that it is always the thread that made it). Under AddressSanitizer a free block is
// poisoned, so a use after free, an overrun into a neighbour and a double free are still caught.
#include <cstddef>
#include <cstdint>
#include <thread>

namespace hs {

class BlockPool {
  public:
    /// Every block is aligned to this; a request for more alignment goes to the system.
    static constexpr std::size_t kAlignment = 16;
    /// The largest request served from the pool's own chunks.
    static constexpr std::size_t kLargestPooled = 2048;
    /// Chunks are this big and aligned to their size, which tells a block's chunk from its address.
    static constexpr std::size_t kChunkSize = 16 * 1024;

    BlockPool();
    /// Gives every chunk back to the system: every block must have been freed by then.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A block of at least `size` bytes aligned to `alignment` (a power of two below kChunkSize).
    void* allocate(std::size_t size, std::size_t alignment = kAlignment);
    /// Returns a block of this pool; null is ignored.
    void free(void* block);

    struct Stats {
        std::uint64_t systemAllocations = 0;  // chunks and large blocks ever taken from the system
        std::size_t chunks = 0;               // chunks held
        std::size_t largeBlocks = 0;          // large blocks live
        std::size_t blocksInUse = 0;          // blocks live, large ones included
    };
    Stats stats() const { return stats_; }

  private:
    struct Chunk;
    struct FreeBlock;
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* cursor = nullptr;  // the rest of the class's newest chunk, not yet handed out
        char* end = nullptr;
    };
    static constexpr std::uint32_t kLargeClass = 0xffffffffu;
    static constexpr std::size_t kClassCount = 56;  // 16-byte steps to 512, 64-byte steps to 2048

    static std::uint32_t classOf(std::size_t size);
    static std::size_t blockSize(std::uint32_t cls);
    void* allocateLarge(std::size_t size, std::size_t alignment);
    void newChunk(std::uint32_t cls);
    void checkThread() const;

    SizeClass classes_[kClassCount];
    Chunk* chunks_ = nullptr;  // every chunk held, newest first
    Stats stats_;
    std::thread::id owner_;
};

/// Routes every allocation of Bullet's through one BlockPool that lives as long as the program
/// (it is never destroyed, so Bullet objects freed at exit still find it). Bullet's hooks may only
/// change while no Bullet object lives, so this runs once as the program starts, before main and
/// before any Bullet object; a physics world calls it again as it starts, which does nothing more.
void installBulletAllocator();
/// The pool Bullet allocates from (installing it first if needed).
const BlockPool& bulletBlockPool();

}  // namespace hs
