#include "platform/math/float_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hs {
namespace {

TEST(FloatRules, ten_steps_of_a_tenth_fill_a_bar_to_exactly_one) {
    float bar = 0.0f;
    for (int i = 0; i < 10; ++i) bar = clamp01(bar + 0.1f);
    EXPECT_EQ(bar, 1.0f);

    // It works because the float sum overshoots 1; a double sum would stop short and never fill.
    float sum = 0.0f;
    double wide = 0.0;
    for (int i = 0; i < 10; ++i) {
        sum += 0.1f;
        wide += 0.1;
    }
    EXPECT_GT(sum, 1.0f);
    EXPECT_LT(wide, 1.0);
}

TEST(FloatRules, clamp01_keeps_values_between_zero_and_one) {
    const std::pair<float, float> cases[] = {{-0.3f, 0.0f},     {0.0f, 0.0f}, {0.25f, 0.25f},
                                             {1.0f, 1.0f},      {1.7f, 1.0f}, {INFINITY, 1.0f},
                                             {-INFINITY, 0.0f}, {NAN, 0.0f}};
    for (const auto& [v, expected] : cases) EXPECT_EQ(clamp01(v), expected) << v;
}

}  // namespace
}  // namespace hs
