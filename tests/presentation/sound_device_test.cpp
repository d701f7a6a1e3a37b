// Opening sound on a machine without any: the sound libraries print nothing of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace hs {
namespace {

TEST(SoundDevice, a_window_without_a_sound_device_brings_no_library_noise) {
    const std::string dir = hs::testing::scratchDir();
    const std::string err = dir + "/sound_stderr.txt";
    // No driver named, no sound server in the runtime folder: what a server or a container has.
    const std::string cmd = "env -u SDL_AUDIODRIVER -u PULSE_SERVER XDG_RUNTIME_DIR=" + dir +
                            " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " +
                            HS_HOMESTEAD_EXE + " --scene example --screenshot " + dir +
                            "/sound_shot.png --screenshot-frames 2 > /dev/null 2>" + err;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace hs
