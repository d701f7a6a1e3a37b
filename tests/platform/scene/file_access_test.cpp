// Content read through the platform's file layer: a scene, its templates and tables found only
// inside an app package (no file on disk) load as from a folder, while a folder or a pipe in the
// way is still refused before the platform is asked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/assets.h"
#include "platform/scene/file_access.h"
#include "platform/scene/scene_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"
#include "tests/support/scratch_dir.h"

namespace hs::test {
namespace {

constexpr const char* kPackage = "/nowhere/package/content";
std::vector<std::string> gAsked;

// The package: its content folder is the test content, at a path no file system has.
bool packageReader(const std::string& path, std::string& out) {
    gAsked.push_back(path);
    std::string real = path;
    if (real.rfind(kPackage, 0) == 0) real = HS_TEST_CONTENT_DIR + real.substr(std::string(kPackage).size());
    std::ifstream in(real, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

class FileAccess : public EngineTest {
  protected:
    void SetUp() override {
        registerClass<Probe>();
        gAsked.clear();
        files::setReader(&packageReader);
    }
    void TearDown() override {
        files::setReader(nullptr);
        assets::setContentDir(HS_CONTENT_DIR);
    }
};

TEST_F(FileAccess, a_scene_inside_the_package_loads_through_the_platform_reader) {
    ASSERT_FALSE(std::filesystem::exists(kPackage));
    assets::setContentDir(kPackage);
    ContentScenes scenes{kPackage};
    ASSERT_TRUE(scenes.status()) << scenes.status().message();
    world.setSceneSource(&scenes);
    ASSERT_TRUE(world.loadNow("0")) << world.lastLoadStatus().message();
    EXPECT_EQ(world.sceneName(), "first");
    EXPECT_NE(world.findByPath("/Keeper"), nullptr);
    EXPECT_EQ(gAsked.front(), std::string(kPackage) + "/scenes/build.json");
}

TEST_F(FileAccess, what_the_file_system_refuses_never_reaches_the_reader) {
    const std::string dir = hs::testing::scratchDir();
    const std::string fifo = dir + "/pipe", file = dir + "/plain.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(file) << "plain";
    struct Case {
        std::string path;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {file, true, ""},
        {dir, false, "a folder, not a file"},
        {fifo, false, "not a regular file"},
        {dir + "/missing.json", false, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        gAsked.clear();
        std::string text, error;
        EXPECT_EQ(files::readWhole(c.path, text, error), c.ok);
        EXPECT_EQ(error, c.error);
        if (c.ok) {
            EXPECT_EQ(text, "plain");
        }
        // A regular file and a missing one are the platform's to read; the rest never are.
        EXPECT_EQ(gAsked.size(), c.ok || std::string(c.error) == "no such file" ? 1u : 0u);
    }
}

}  // namespace
}  // namespace hs::test
