#include "platform/physics/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/core/assert.h"
#include "platform/core/sanitizer.h"

#ifdef HS_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace hs {

// At the start of every chunk, and of every large block, which is aligned like a chunk so that
// free() finds the header of either from the block's address alone.
struct alignas(BlockPool::kAlignment) BlockPool::Chunk {
    Chunk* next;
    std::uint32_t cls;
};

struct BlockPool::FreeBlock {
    FreeBlock* next;
};

namespace {

void poison([[maybe_unused]] const void* p, [[maybe_unused]] std::size_t n) {
#ifdef HS_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}

void unpoison([[maybe_unused]] const void* p, [[maybe_unused]] std::size_t n) {
#ifdef HS_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

bool isFree([[maybe_unused]] const void* p) {
#ifdef HS_ADDRESS_SANITIZER
    return __asan_address_is_poisoned(p) != 0;
#else
    return false;
#endif
}

}  // namespace

BlockPool::BlockPool() : owner_(std::this_thread::get_id()) {}

BlockPool::~BlockPool() {
    HS_ASSERT(stats_.blocksInUse == 0, "a block pool destroyed while its blocks are in use");
    while (Chunk* c = chunks_) {
        chunks_ = c->next;
        unpoison(c, kChunkSize);
        ::operator delete(c, std::align_val_t(kChunkSize));
    }
}

std::uint32_t BlockPool::classOf(std::size_t size) {
    size = std::max<std::size_t>(size, 1);
    if (size <= 512) return static_cast<std::uint32_t>((size - 1) / 16);
    return static_cast<std::uint32_t>(32 + (size - 513) / 64);
}

std::size_t BlockPool::blockSize(std::uint32_t cls) {
    return cls < 32 ? (cls + 1) * 16 : 512 + (cls - 31) * 64;
}

void BlockPool::checkThread() const {
    HS_ASSERT(std::this_thread::get_id() == owner_, "a block pool used from a second thread");
}

void* BlockPool::allocate(std::size_t size, std::size_t alignment) {
    checkThread();
    HS_ASSERT(alignment != 0 && (alignment & (alignment - 1)) == 0 && alignment < kChunkSize,
              "a block alignment that is no power of two below the chunk size");
    if (size > kLargestPooled || alignment > kAlignment) return allocateLarge(size, alignment);
    const std::uint32_t cls = classOf(size);
    const std::size_t n = blockSize(cls);
    SizeClass& sc = classes_[cls];
    void* block;
    if (FreeBlock* f = sc.free) {
        unpoison(f, sizeof(FreeBlock));
        sc.free = f->next;
        poison(f, n);
        block = f;
    } else {
        if (static_cast<std::size_t>(sc.end - sc.cursor) < n) newChunk(cls);
        block = sc.cursor;
        sc.cursor += n;
    }
    unpoison(block, std::max<std::size_t>(size, 1));
    ++stats_.blocksInUse;
    return block;
}

void* BlockPool::allocateLarge(std::size_t size, std::size_t alignment) {
    const std::size_t offset = std::max(sizeof(Chunk), alignment);
    void* memory = ::operator new(offset + size, std::align_val_t(kChunkSize));
    new (memory) Chunk{nullptr, kLargeClass};
    ++stats_.systemAllocations;
    ++stats_.largeBlocks;
    ++stats_.blocksInUse;
    return static_cast<char*>(memory) + offset;
}

void BlockPool::newChunk(std::uint32_t cls) {
    static_assert(sizeof(Chunk) == kAlignment, "blocks after the header keep their alignment");
    void* memory = ::operator new(kChunkSize, std::align_val_t(kChunkSize));
    chunks_ = new (memory) Chunk{chunks_, cls};
    ++stats_.systemAllocations;
    ++stats_.chunks;
    const std::size_t n = blockSize(cls);
    char* first = static_cast<char*>(memory) + sizeof(Chunk);
    classes_[cls].cursor = first;
    classes_[cls].end = first + (kChunkSize - sizeof(Chunk)) / n * n;
    poison(first, kChunkSize - sizeof(Chunk));
}

void BlockPool::free(void* block) {
    if (block == nullptr) return;
    checkThread();
    auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
    HS_ASSERT(stats_.blocksInUse > 0, "a block freed to a pool that has none in use");
    --stats_.blocksInUse;
    if (c->cls == kLargeClass) {
        --stats_.largeBlocks;
        ::operator delete(c, std::align_val_t(kChunkSize));
        return;
    }
    HS_ASSERT(c->cls < kClassCount, "memory freed to a block pool that it did not come from");
    if (isFree(block)) {
        std::fputs("a block of the pool freed twice, or never handed out\n", stderr);
        std::abort();
    }
    const std::uint32_t cls = c->cls;
    poison(block, blockSize(cls));
    unpoison(block, sizeof(FreeBlock));
    auto* f = static_cast<FreeBlock*>(block);
    f->next = classes_[cls].free;
    classes_[cls].free = f;
    poison(f, sizeof(FreeBlock));
}

namespace {

constinit BlockPool* gBulletPool = nullptr;

void* bulletAllocate(std::size_t size, int alignment) {
    return gBulletPool->allocate(
        size, alignment > 0 ? static_cast<std::size_t>(alignment) : BlockPool::kAlignment);
}

void bulletFree(void* block) {
    gBulletPool->free(block);
}

}  // namespace

void installBulletAllocator() {
    if (gBulletPool != nullptr) return;
    gBulletPool = new BlockPool;  // never deleted: Bullet objects freed at exit still need it
    btAlignedAllocSetCustomAligned(bulletAllocate, bulletFree);
}

const BlockPool& bulletBlockPool() {
    installBulletAllocator();
    return *gBulletPool;
}

namespace {
// Before main: no start-up call of the engine's can promise to come before every Bullet object
// (the benchmarks drive Bullet directly too), and a hook changed while one lives would free it
// to the wrong allocator.
[[maybe_unused]] const bool gInstalledAtStart = (installBulletAllocator(), true);
}  // namespace

}  // namespace hs
