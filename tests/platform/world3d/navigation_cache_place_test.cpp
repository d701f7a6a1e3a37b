// Where a scene's navigation mesh is kept between runs: the user's cache folder, never the content
// folder, which is read-only where the game is installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/navigation/nav_mesh_cache.h"
#include "tests/platform/services/scoped_env.h"

namespace hs::test {
namespace {

namespace fs = std::filesystem;

// Runs the game executable on a scratch copy of the content and compares file listings taken
// before and after, then checks the path rule of navCacheFile alone with made-up folders. Listings
// hold paths relative to their root and no directories, so an empty folder left behind goes
// unnoticed. The first test asks navCacheFile in this process for the path the child process
// should have used, so both need the same cache variable and content path.
std::set<std::string> filesUnder(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), dir).string());
    return out;
}

TEST(NavigationCachePlace, a_story_run_caches_its_mesh_in_the_user_cache_and_leaves_content_alone) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("hs_navplace_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path content = dir / "content";
    fs::create_directories(dir);
    fs::copy(HS_CONTENT_DIR, content, fs::copy_options::recursive);
    // Listings compare names only, so a cache file copied along and then rewritten in place would
    // not show.
    for (const auto& e : fs::directory_iterator(content / "scenes"))
        if (e.path().extension() == ".navcache") fs::remove(e.path());
    const std::set<std::string> before = filesUnder(content);

    ScopedEnv xdg("XDG_CACHE_HOME");
    xdg.set((dir / "cache").c_str());
    const std::string cmd = "XDG_CACHE_HOME='" + (dir / "cache").string() + "' '" +
                            HS_HOMESTEAD_EXE + "' --headless --scene 1 --frames 2 --content '" +
                            content.string() + "' 2>/dev/null";
    for (int run = 0; run < 2; ++run) {  // the second run reads what the first wrote
        const int status = std::system(cmd.c_str());
        // The exit code means something only after a normal exit, so WIFEXITED is asked first.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    }
    EXPECT_EQ(filesUnder(content), before) << "nothing written into the content folder";
    const fs::path cached = navCacheFile("story", content.string());
    EXPECT_TRUE(fs::is_regular_file(cached)) << cached;
    // Exactly one file after two runs: a second run saving under another name fails here too.
    EXPECT_EQ(filesUnder(dir / "cache"),
              std::set<std::string>{fs::relative(cached, dir / "cache").string()})
        << "no temporary file left behind";
    fs::remove_all(dir);
}

TEST(NavigationCachePlace, follows_the_xdg_cache_folder_then_home_and_refuses_names_that_leave_it) {
    ScopedEnv xdg("XDG_CACHE_HOME");
    ScopedEnv home("HOME");
    xdg.set("/x/cache");
    home.set("/h");
    const fs::path a = navCacheFile("story", "/opt/homestead/content");
    // Two levels up, because a folder for the content path lies between navmesh and the file.
    EXPECT_EQ(a.parent_path().parent_path(), fs::path("/x/cache/homestead/navmesh"));
    EXPECT_EQ(a.filename(), "story.navcache");
    EXPECT_NE(navCacheFile("story", "/home/me/homestead/content"), a)
        << "each content folder caches apart";
    xdg.set("relative/cache");  // ignored, as relative XDG folders are
    EXPECT_EQ(navCacheFile("story", "/c").parent_path().parent_path(),
              fs::path("/h/.cache/homestead/navmesh"));
    xdg.set(nullptr);
    // A plain name still gets a path through HOME, so the empty results below come from the names
    // themselves.
    EXPECT_EQ(navCacheFile("menu", "/c").filename(), "menu.navcache");
    for (const char* bad : {"", "../story", "a/b", ".hidden"})
        EXPECT_TRUE(navCacheFile(bad, "/c").empty()) << bad;
    home.set(nullptr);
    EXPECT_TRUE(navCacheFile("story", "/c").empty()) << "no folder to cache in";
}

}  // namespace
}  // namespace hs::test
