// Where the saved state and the caches go: the XDG folders, else under the home, else the
// folder the platform gives the app (a phone has neither of the others).
#include <gtest/gtest.h>

#include "platform/navigation/nav_mesh_cache.h"
#include "platform/services/user_folders.h"
#include "platform/store/saved_state.h"
#include "tests/platform/services/scoped_env.h"

namespace hs::test {
namespace {

TEST(UserFolders, xdg_then_home_then_the_platform_folder) {
    ScopedEnv data("XDG_DATA_HOME"), cache("XDG_CACHE_HOME"), home("HOME");
    struct Case {
        const char* xdg;  // both XDG variables
        const char* home;
        const char* platform;
        const char* data;
        const char* cache;
    };
    const Case cases[] = {
        {"/x", "/home/p", "/files/", "/x/homestead", "/x/homestead"},
        {nullptr, "/home/p", "/files/", "/home/p/.local/share/homestead", "/home/p/.cache/homestead"},
        {"rel", "rel/home", "/data/user/0/app/files/", "/data/user/0/app/files",
         "/data/user/0/app/files/cache"},
        {nullptr, nullptr, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        data.set(c.xdg);
        cache.set(c.xdg);
        home.set(c.home);
        userFolders::setPlatformFolder(c.platform);
        EXPECT_EQ(userFolders::data(), c.data);
        EXPECT_EQ(userFolders::cache(), c.cache);
    }
    // The saved state and the navigation cache follow them.
    data.set(nullptr);
    cache.set(nullptr);
    home.set(nullptr);
    userFolders::setPlatformFolder("/data/user/0/app/files/");
    EXPECT_EQ(SavedState::defaultPath(), "/data/user/0/app/files/saved_state.sqlite");
    EXPECT_EQ(navCacheFile("story", "/c").parent_path().parent_path().string(),
              "/data/user/0/app/files/cache/navmesh");
    userFolders::setPlatformFolder("");
}

}  // namespace
}  // namespace hs::test
