// Engine messages reach standard error once, one line each, and never mix with standard output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hs::test {
namespace {

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The store is a named pipe: opening one for reading normally waits for a writer, so a program
// that just opened it could hang. The run must refuse it and still play its three frames to exit
// code 0.
TEST(LogOutput, a_refused_store_is_one_line_on_standard_error_and_nothing_on_standard_output) {
    const std::string dir = std::string(HS_BINARY_DIR) + "/test-log-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/store";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string cmd = std::string(HS_HOMESTEAD_EXE) + " --headless --scene example --frames 3 --store " + fifo +
                            " >" + dir + "/out 2>" + dir + "/err";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(dir + "/out"), "");
    const std::string err = slurp(dir + "/err");
    std::vector<std::string> lines;
    std::istringstream split(err);
    // getline yields no extra empty line after a final newline, so one message counts as one line.
    for (std::string l; std::getline(split, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 1u) << err;
    EXPECT_NE(lines[0].find(fifo), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("named pipe"), std::string::npos) << lines[0];
    struct stat st {};
    // lstat does not follow links, so a link put in the pipe's place would not pass as the pipe.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // still the pipe it was
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hs::test
