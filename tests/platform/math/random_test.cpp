/*
 * Fixes the generator's raw output and the rules of the ranges drawn from it. Integer ranges leave
 * out their second end, float ranges may touch both, and either kind accepts its ends in reverse
 * order. Seeds are constant, so each run sees the same draws and a failure can be repeated. The
 * last test covers the shared source behind rng().
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <vector>

namespace hs {
namespace {

TEST(Random, the_generator_matches_the_published_pcg32_sequence) {
    // pcg32-demo: seed 42 on stream 54.
    Random r(42);
    // Random is given only a seed, so matching these values also pins the stream it picks by
    // itself.
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(r.next(), e);
}

TEST(Random, a_seed_gives_the_same_draws_every_time) {
    Random a(7), b(7), other(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        // a and b must make the same calls in the same order, as each draw moves the state on.
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != other.range(0, 1000);
        EXPECT_EQ(a.range(-5.0f, 5.0f), b.range(-5.0f, 5.0f));
    }
    EXPECT_TRUE(differs);
    // Reseeding after 200 draws must leave no trace of them.
    a.seed(7);
    Random fresh(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), fresh.next());
}

TEST(Random, an_integer_range_gives_a_to_b_minus_one_and_every_one_of_them) {
    struct Case {
        int a, b, low, high;
    };
    const Case cases[] = {
        {0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 6, 5, 5}, {5, 2, 3, 5},  // mirrored: b + 1 to a
    };
    Random r(1);
    for (const Case& c : cases) {
        std::array<int, 8> seen{};
        for (int i = 0; i < 2000; ++i) {
            const int x = r.range(c.a, c.b);
            ASSERT_GE(x, c.low) << c.a << ".." << c.b;
            ASSERT_LE(x, c.high) << c.a << ".." << c.b;
            // The ASSERTs above leave the test before a stray value could index outside the array.
            // For (-2, 2), -2 lands in slot 0 and 1 in slot 3.
            ++seen[static_cast<size_t>(x - c.low)];
        }
        for (int v = c.low; v <= c.high; ++v)
            EXPECT_GT(seen[static_cast<size_t>(v - c.low)], 0) << v << " never drawn";
    }
}

TEST(Random, equal_ends_give_that_end) {
    Random r(3);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(r.range(0.3f, 0.3f), 0.3f);
    EXPECT_EQ(r.range(-0.0f, -0.0f), -0.0f);
}

TEST(Random, the_widest_integer_range_stays_inside_it) {
    Random r(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too wide for an int, so a plain b - a would overflow.
        const int x = r.range(INT_MIN, INT_MAX);
        EXPECT_NE(x, INT_MAX);
        negative |= x < 0;
        positive |= x > 0;
        EXPECT_LE(r.range(INT_MAX, INT_MIN), INT_MAX);  // mirrored: never INT_MIN
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, the_unit_mapping_reaches_both_ends_exactly) {
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    // 0xffffff is 2^24 - 1. Dividing by 2^24 would stop just below 1, so this pins the upper end.
    EXPECT_EQ(Random::unitFromBits(0xffffffu), 1.0f);
    EXPECT_LT(Random::unitFromBits(0xfffffeu), 1.0f);
    EXPECT_GT(Random::unitFromBits(1), 0.0f);
    EXPECT_EQ(Random::unitFromBits(0xffffffffu), 1.0f);  // only the low 24 bits count
    // Evenly spaced values never run backwards.
    float last = -1.0f;
    // The stride takes 4,094 samples instead of all 16.7 million values.
    for (uint32_t k = 0; k <= 0xffffffu; k += 4099) {
        const float v = Random::unitFromBits(k);
        ASSERT_GT(v, last);
        last = v;
    }
}

TEST(Random, a_float_range_stays_inside_its_ends_in_either_order) {
    struct Case {
        float a, b;
    };
    // In the last case b - a overflows to infinity, so a simple a + (b - a) * u would leave the
    // range.
    const Case cases[] = {{0.0f, 1.0f}, {-3.0f, 2.0f},   {10.0f, 4.0f},
                          {0.1f, 0.7f}, {-1e30f, 1e30f}, {-FLT_MAX, FLT_MAX}};
    Random r(11);
    for (const Case& c : cases) {
        const float low = c.a < c.b ? c.a : c.b, high = c.a < c.b ? c.b : c.a;
        // Each starts at the opposite end, so the first draws replace them.
        float least = high, most = low;
        for (int i = 0; i < 5000; ++i) {
            const float x = r.range(c.a, c.b);
            ASSERT_GE(x, low) << c.a << ".." << c.b;
            ASSERT_LE(x, high) << c.a << ".." << c.b;
            least = std::min(least, x);
            most = std::max(most, x);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LT(least, low * 0.99f + high * 0.01f);
        // For 0 to 1 this asks for a draw above 0.99. Weighting the ends, rather than using high -
        // low, stays finite for FLT_MAX.
        EXPECT_GT(most, low * 0.01f + high * 0.99f);
    }
}

TEST(Random, rng_is_the_source_set_last) {
    Random mine(9), twin(9);
    setCurrentRng(&mine);
    EXPECT_EQ(rng().range(0, 100), twin.range(0, 100));
    // mine is a local, so it must not stay the current source after the test returns.
    setCurrentRng(nullptr);
    EXPECT_NE(&rng(), &mine);
}

}  // namespace
}  // namespace hs
