/*
 * Checks that NavMesh::buildOrLoad reuses its cache file when the input is unchanged and falls
 * back to a full build, reporting why, when the file can't be used. The fixture gives each test an
 * empty directory and a cache path in it. Tests first let one mesh write the cache, then change
 * the input or the bytes on disk, and load again with a fresh NavMesh. A log capture opened just
 * before the load under test shows what that load reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/navigation/nav_mesh.h"
#include "platform/services/log.h"
#include "tests/platform/navigation/nav_test_yard.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

class NavMeshCache : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes running at the same time out of each
        // other's directories.
        dir_ = fs::temp_directory_path() /
               ("hs_navcache_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Only the path matters here: no yard.scene is ever created.
        cache_ = NavMesh::cachePathFor(dir_ / "yard.scene");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<char> readCache() const {
        std::ifstream in(cache_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeCache(const std::vector<char>& bytes) const {
        // Truncation matters when the damaged bytes are fewer than the file holds; otherwise the
        // old tail would survive the cut.
        std::ofstream out(cache_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
    fs::path cache_;
};

TEST_F(NavMeshCache, the_cache_sits_beside_the_scene_file) {
    EXPECT_EQ(cache_, dir_ / "yard.navcache");
}

TEST_F(NavMeshCache,
       a_second_load_of_the_same_input_comes_from_the_cache_and_finds_the_same_paths) {
    log::Capture capture;
    NavMesh built;
    ASSERT_TRUE(built.buildOrLoad(nav_test::yard(), {}, cache_));
    EXPECT_FALSE(built.loadedFromCache());
    ASSERT_TRUE(fs::exists(cache_));

    NavMesh loaded;
    ASSERT_TRUE(loaded.buildOrLoad(nav_test::yard(), {}, cache_));
    EXPECT_TRUE(loaded.loadedFromCache());
    EXPECT_EQ(loaded.tileCount(), built.tileCount());
    EXPECT_EQ(loaded.polygonCount(), built.polygonCount());
    NavPath a, b;
    ASSERT_EQ(built.findPath({-5, 0, 0}, {5, 0, 0}, a), NavPathStatus::Complete);
    ASSERT_EQ(loaded.findPath({-5, 0, 0}, {5, 0, 0}, b), NavPathStatus::Complete);
    ASSERT_EQ(a.corners().size(), b.corners().size());
    // Corners are compared exactly, without a tolerance, because a loaded mesh must give the very
    // same path as the built one.
    for (size_t i = 0; i < a.corners().size(); ++i) EXPECT_EQ(a.corners()[i], b.corners()[i]);
    // Covers both loads: neither a cache that doesn't exist yet nor a cache hit may log anything.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(NavMeshCache, a_changed_input_rebuilds_and_rewrites_the_cache) {
    NavGeometry moved = nav_test::yard();
    moved.positions[30].x += 0.5f;
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.6f;
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavMeshBuildSettings settings;
    };
    for (const Case& c :
         {Case{"moved vertex", moved, {}}, Case{"wider agent", nav_test::yard(), wider}}) {
        {
            // For the second case the file still holds the moved vertex mesh, so this build logs a
            // mismatch that must not count below.
            log::Capture quiet;  // the previous case left its own cache behind
            NavMesh first;
            ASSERT_TRUE(first.buildOrLoad(nav_test::yard(), {}, cache_)) << c.name;
        }
        log::Capture capture;
        NavMesh changed;
        ASSERT_TRUE(changed.buildOrLoad(c.geometry, c.settings, cache_)) << c.name;
        EXPECT_FALSE(changed.loadedFromCache()) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_TRUE(capture.contains(cache_.string())) << c.name;
        EXPECT_TRUE(capture.contains("other geometry or settings")) << c.name;
        // A third mesh with the changed input loads only if the rebuild replaced the old file.
        NavMesh again;
        ASSERT_TRUE(again.buildOrLoad(c.geometry, c.settings, cache_)) << c.name;
        EXPECT_TRUE(again.loadedFromCache()) << c.name;
    }
}

TEST_F(NavMeshCache, a_damaged_cache_is_ignored_with_one_log_line_and_rebuilt) {
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
        const char* reason;
    };
    // Each reason also pins which check speaks first. A file cut in half would fail a checksum
    // too, yet must be called truncated, and so must one with a byte too many. The flipped byte
    // keeps the length, so only the checksum can notice it.
    const Case cases[] = {
        {"empty file", [](auto& b) { b.clear(); }, "truncated"},
        {"cut inside the header", [](auto& b) { b.resize(20); }, "truncated"},
        {"cut in half", [](auto& b) { b.resize(b.size() / 2); }, "truncated"},
        {"one byte flipped in a tile", [](auto& b) { b[b.size() / 2] ^= 0x5a; }, "checksum"},
        {"not a cache at all",
         [](auto& b) {
             for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 7);
         },
         "not a navmesh cache"},
        {"bytes added at the end", [](auto& b) { b.push_back(0); }, "truncated"},
    };
    for (const Case& c : cases) {
        {
            // Puts a valid cache in place for every case, whether built now or loaded from what
            // the previous case rewrote.
            NavMesh good;
            ASSERT_TRUE(good.buildOrLoad(nav_test::yard(), {}, cache_)) << c.name;
        }
        std::vector<char> bytes = readCache();
        c.damage(bytes);
        writeCache(bytes);

        log::Capture capture;
        NavMesh mesh;
        ASSERT_TRUE(mesh.buildOrLoad(nav_test::yard(), {}, cache_)) << c.name;
        EXPECT_FALSE(mesh.loadedFromCache()) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_TRUE(capture.contains(cache_.string())) << c.name;
        // The message can index the first line because the assertion on the line count has already
        // passed.
        EXPECT_TRUE(capture.contains(c.reason)) << c.name << ": " << capture.lines()[0];
        NavPath path;
        EXPECT_EQ(mesh.findPath({-5, 0, 0}, {5, 0, 0}, path), NavPathStatus::Complete) << c.name;
        NavMesh again;
        ASSERT_TRUE(again.buildOrLoad(nav_test::yard(), {}, cache_)) << c.name;
        EXPECT_TRUE(again.loadedFromCache()) << c.name << ": the rebuilt cache was not rewritten";
    }
}

TEST_F(NavMeshCache, a_cache_that_cannot_be_written_costs_a_log_line_not_the_mesh) {
    log::Capture capture;
    NavMesh mesh;
    // The directory "missing" is never created, so the file can't be opened for writing, while the
    // build itself has all it needs.
    ASSERT_TRUE(mesh.buildOrLoad(nav_test::yard(), {}, dir_ / "missing" / "yard.navcache"));
    EXPECT_FALSE(mesh.empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("cannot be written"));
}

}  // namespace
}  // namespace hs
