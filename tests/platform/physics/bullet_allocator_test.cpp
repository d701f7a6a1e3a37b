// The block pool Bullet allocates from: alignment, reuse of freed blocks, large requests passed to
// the system, and a warm physics world that makes and removes colliders without the pool taking
// any more memory from the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/sanitizer.h"
#include "platform/physics/bullet_allocator.h"
#include "platform/physics/physics_world.h"
#include "tests/platform/physics/physics_test_support.h"
#include "tests/support/case_name.h"


namespace hs {
namespace {

using namespace physics_test;

bool alignedTo(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

struct Request {
    std::size_t size, alignment;
    bool large;
    friend std::ostream& operator<<(std::ostream& o, const Request& r) {
        return o << r.size << " bytes at " << r.alignment;
    }
};

class BlockPoolRequest : public ::testing::TestWithParam<Request> {};

TEST_P(BlockPoolRequest, is_aligned_whole_and_served_from_the_pool_or_the_system) {
    const Request r = GetParam();
    BlockPool pool;
    // Two at once, so that neighbours in a chunk are seen not to overlap.
    auto* a = static_cast<unsigned char*>(pool.allocate(r.size, r.alignment));
    auto* b = static_cast<unsigned char*>(pool.allocate(r.size, r.alignment));
    EXPECT_TRUE(alignedTo(a, std::max(r.alignment, BlockPool::kAlignment)));
    EXPECT_TRUE(alignedTo(b, std::max(r.alignment, BlockPool::kAlignment)));
    const std::size_t n = std::max<std::size_t>(r.size, 1);
    std::memset(a, 0xa5, n);
    std::memset(b, 0x5a, n);
    EXPECT_TRUE(std::all_of(a, a + n, [](unsigned char c) { return c == 0xa5; }));
    EXPECT_EQ(pool.stats().largeBlocks, r.large ? 2u : 0u);
    EXPECT_EQ(pool.stats().chunks, r.large ? 0u : 1u);
    EXPECT_EQ(pool.stats().blocksInUse, 2u);
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.stats().blocksInUse, 0u);
    EXPECT_EQ(pool.stats().largeBlocks, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockPoolRequest,
    ::testing::Values(Request{0, 16, false}, Request{1, 16, false}, Request{16, 16, false},
                      Request{17, 16, false}, Request{56, 16, false}, Request{513, 16, false},
                      Request{744, 4, false}, Request{2048, 16, false}, Request{2049, 16, true},
                      Request{100000, 16, true}, Request{24, 64, true}, Request{3000, 256, true}),
    test::CaseName());

TEST(BlockPool, freed_blocks_are_handed_out_again_so_repeated_rounds_hold_constant_memory) {
    BlockPool pool;
    const std::size_t sizes[] = {8, 48, 56, 88, 744, 880, 1500, 5000};
    std::vector<void*> blocks;
    std::set<void*> firstRound;
    std::uint64_t afterFirstRound = 0;
    std::size_t large = 0;  // requests of a round too big for the pool
    for (int i = 0; i < 300; ++i) large += sizes[i % std::size(sizes)] > BlockPool::kLargestPooled;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 300; ++i) blocks.push_back(pool.allocate(sizes[i % std::size(sizes)]));
        if (round == 0) {
            afterFirstRound = pool.stats().systemAllocations;
            firstRound.insert(blocks.begin(), blocks.end());
        } else {
            // Pooled blocks come back from the free lists; only large ones go to the system.
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                if (sizes[i % std::size(sizes)] > BlockPool::kLargestPooled) continue;
                EXPECT_TRUE(firstRound.count(blocks[i])) << "block " << i << " of round " << round;
            }
        }
        // Freed in another order than made, as a game's objects go.
        std::reverse(blocks.begin(), blocks.begin() + 150);
        for (void* b : blocks) pool.free(b);
        blocks.clear();
        EXPECT_EQ(pool.stats().blocksInUse, 0u);
    }
    EXPECT_EQ(pool.stats().systemAllocations, afterFirstRound + 19 * large);
}

TEST(BlockPool, a_class_fills_chunk_after_chunk_and_keeps_every_block_apart) {
    BlockPool pool;
    const std::size_t perChunk = (BlockPool::kChunkSize - 16) / 48;
    std::vector<std::uint32_t*> blocks;
    for (std::uint32_t i = 0; i < 3 * perChunk; ++i) {
        auto* b = static_cast<std::uint32_t*>(pool.allocate(48));
        std::fill(b, b + 12, i);
        blocks.push_back(b);
    }
    EXPECT_EQ(pool.stats().chunks, 3u);
    for (std::uint32_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(std::all_of(blocks[i], blocks[i] + 12, [i](std::uint32_t v) { return v == i; }))
            << "block " << i << " was written over";
    // Another class has chunks of its own.
    void* other = pool.allocate(64);
    EXPECT_EQ(pool.stats().chunks, 4u);
    pool.free(other);
    for (std::uint32_t* b : blocks) pool.free(b);
}

#ifdef HS_ADDRESS_SANITIZER
TEST(BlockPoolDeathTest, a_block_used_after_free_or_freed_twice_is_caught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    BlockPool pool;
    EXPECT_DEATH(
        {
            auto* p = static_cast<char*>(pool.allocate(40));
            pool.free(p);
            p[3] = 1;
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            void* kept = pool.allocate(40);  // so the pool has a block in use at the second free
            void* p = pool.allocate(40);
            pool.free(p);
            pool.free(p);
            pool.free(kept);
        },
        "freed twice");
}
#endif

// One round of what play does to colliders: pies thrown (swept spheres that hit the floor and a
// wall), a snowman's box and a buddy's capsule switched on, triggers met, everything removed.
// Returns how many of Bullet's blocks were in use before the removals.
std::size_t playRound(PhysicsWorld& world) {
    std::vector<ColliderId> made;
    for (int i = 0; i < 12; ++i) {
        ColliderDesc pie;
        pie.shape = Shape::sphere(0.15f);
        pie.motion = Motion::Dynamic;
        pie.position = Vec3(static_cast<float>(i) - 6.0f, 1.5f, 0.0f);
        pie.body.velocity = Vec3(0.0f, -2.0f, 12.0f);
        pie.layer = 10;
        made.push_back(world.createCollider(std::move(pie)));
    }
    for (int i = 0; i < 6; ++i) {
        const ColliderId box = addBox(world, Vec3(static_cast<float>(i) * 2.0f - 6.0f, 1.0f, 3.0f),
                                      Vec3(0.4f, 1.0f, 0.4f), Motion::Kinematic, true, 9);
        world.setEnabled(box, false);
        world.setEnabled(box, true);
        made.push_back(box);
        ColliderDesc buddy;
        buddy.shape = Shape::capsule(0.3f, 1.2f);
        buddy.motion = Motion::Kinematic;
        buddy.position = Vec3(static_cast<float>(i) * 2.0f - 6.0f, 0.6f, 3.2f);
        made.push_back(world.createCollider(std::move(buddy)));
    }
    for (int s = 0; s < 30; ++s) world.step(kStep);
    const std::size_t inUse = bulletBlockPool().stats().blocksInUse;
    for (ColliderId id : made) world.destroyCollider(id);
    world.step(kStep);
    return inUse;
}

TEST(BulletAllocator, colliders_made_and_removed_in_a_warm_world_take_no_memory_from_the_system) {
    PhysicsWorld world;
    addFloor(world);
    addBox(world, Vec3(0.0f, 1.0f, 6.0f), Vec3(8.0f, 1.0f, 0.2f));  // the wall the pies hit
    playRound(world);
    playRound(world);
    const BlockPool::Stats warm = bulletBlockPool().stats();
    for (int round = 0; round < 20; ++round)
        EXPECT_GT(playRound(world), warm.blocksInUse + 30) << "the colliders' shapes, bodies, proxies and nodes";
    const BlockPool::Stats after = bulletBlockPool().stats();
    EXPECT_EQ(after.systemAllocations, warm.systemAllocations);
    EXPECT_EQ(after.blocksInUse, warm.blocksInUse) << "every block Bullet took came back";
}

}  // namespace
}  // namespace hs
