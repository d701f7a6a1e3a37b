#pragma once
// A folder of this test process's own for files a test writes. ctest runs every case as its own
// process, many at once, so a fixed name under the shared temporary folder would be written by one
// case while another reads it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace hs::testing {

inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string pattern = ::testing::TempDir() + "/hs_scratch_XXXXXX";
        if (!mkdtemp(pattern.data())) return ::testing::TempDir();
        return pattern;
    }();
    return dir;
}

}  // namespace hs::testing
