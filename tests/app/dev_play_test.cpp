// `./dev play` on a machine without a display: it says so and stops before building, instead of
// running a game nobody can see until it is killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace hs::test {
namespace {

TEST(DevPlay, without_a_display_a_windowed_run_is_refused_with_the_reason) {
    const std::string err = std::string(HS_BINARY_DIR) + "/test-dev-play-" + std::to_string(::getpid());
    // Options that do not end the run leave it as invisible as none.
    for (const char* args : {"", "--scene story", "--fullscreen --seed 3"}) {
        SCOPED_TRACE(args);
        const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + HS_CONTENT_DIR +
                                "/../dev' play " + args + " >/dev/null 2>'" + err + "'";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("there is no display"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find("--screenshot"), std::string::npos) << "it says what works instead";
    }
    std::remove(err.c_str());
}

}  // namespace
}  // namespace hs::test
