// The window reads content through SDL's file layer: every byte of a file larger than one read
// block, zero bytes included; nothing for a file that is not there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "presentation/sdl_files.h"
#include "tests/support/scratch_dir.h"

namespace hs {
namespace {

TEST(SdlFiles, a_file_reads_back_whole_and_a_missing_one_not_at_all) {
    std::string bytes;
    for (int i = 0; i < 40000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    const std::string path = testing::scratchDir() + "/blob.bin";
    std::ofstream(path, std::ios::binary) << bytes;
    std::string out = "old";
    ASSERT_TRUE(readWithSdl(path, out));
    EXPECT_EQ(out, bytes);
    std::string none = "kept";
    EXPECT_FALSE(readWithSdl(path + ".missing", none));
    EXPECT_EQ(none, "kept");
}

}  // namespace
}  // namespace hs
