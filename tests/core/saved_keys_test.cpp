/*
 * Pins the text of the numbered store keys: skinBuy(12) gives "skinBuy12", and a negative number
 * keeps its minus sign.
 */
#include <gtest/gtest.h>

#include "core/saved_keys.h"

namespace hs::keys {
namespace {

TEST(SavedKeys, numbered_keys_append_the_number_in_plain_decimal) {
    EXPECT_EQ(recmin(2).view(), "recmin2");
    EXPECT_EQ(recsec(0).view(), "recsec0");
    EXPECT_EQ(slzh(4).view(), "slzh4");
    EXPECT_EQ(skinBuy(12).view(), "skinBuy12");
    EXPECT_EQ(recmin(-1).view(), "recmin-1");
}

}  // namespace
}  // namespace hs::keys
