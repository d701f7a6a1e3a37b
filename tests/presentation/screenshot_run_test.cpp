// `homestead --screenshot`: a windowed run without a display that saves its last frame.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "tests/presentation/display_fixture.h"
#include "tests/support/scratch_dir.h"

namespace hs {
namespace {

int run(const std::string& args) {
    // Under the sanitizers the run is checked for memory errors but not for leaks at exit:
    // Mesa's offscreen display leaves allocations of its own behind when it closes.
    const std::string cmd = std::string(
                                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ") +
                            HS_HOMESTEAD_EXE + (testing::displayOnGles() ? " --gles " : " ") +
                            args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotRun, writes_the_last_frame_of_the_scene_as_a_png_and_quits) {
    const std::string dir = hs::testing::scratchDir();
    const std::string shot = dir + "/run_shot.png", script = dir + "/run_press.jsonl";
    std::ofstream(script) << R"({"t": 0.05, "pointer": "click", "target": "/Canvas/Press"})"
                          << "\n";
    std::remove(shot.c_str());
    ASSERT_EQ(run("--scene example --screenshot " + shot + " --screenshot-frames 6 --input " +
                  script + " --store " + dir + "/run_store.sqlite"),
              0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "no picture at " << shot;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 97)
        colours.insert(px[i * 3] << 16 | px[i * 3 + 1] << 8 | px[i * 3 + 2]);
    EXPECT_GT(colours.size(), 100u);
    stbi_image_free(px);
    std::remove(shot.c_str());
}

TEST(ScreenshotRun, the_example_scene_looks_the_same_on_opengl_es_and_on_desktop_opengl) {
    if (testing::displayOnGles()) GTEST_SKIP() << "draws both APIs itself";
    const std::string dir = hs::testing::scratchDir();
    const std::string args = " --scene example --screenshot-frames 6 --store :memory: --screenshot ";
    ASSERT_EQ(run(args + dir + "/desktop.png"), 0);
    ASSERT_EQ(run("--gles" + args + dir + "/es.png"), 0);
    int w = 0, h = 0, n = 0, w2 = 0, h2 = 0;
    unsigned char* a = stbi_load((dir + "/desktop.png").c_str(), &w, &h, &n, 3);
    unsigned char* b = stbi_load((dir + "/es.png").c_str(), &w2, &h2, &n, 3);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(w, w2);
    ASSERT_EQ(h, h2);
    // The same shaders on the same rasteriser: rounding and precision apart, the same picture.
    // A view left black, a lost texture or shadow, or a HUD missing shows as many far pixels.
    long total = 0, far = 0;
    for (int i = 0; i < w * h * 3; i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
        total += worst;
        far += worst > 24 ? 1 : 0;
    }
    const double pixels = static_cast<double>(w) * h;
    EXPECT_LT(static_cast<double>(total) / pixels, 1.0);
    EXPECT_LT(static_cast<double>(far) / pixels, 0.002);
    stbi_image_free(a);
    stbi_image_free(b);
}

TEST(ScreenshotRun, a_scene_that_does_not_exist_fails_with_exit_code_one) {
    EXPECT_EQ(run("--scene no_such_scene --screenshot " + hs::testing::scratchDir() + "/none.png"), 1);
}

}  // namespace
}  // namespace hs
