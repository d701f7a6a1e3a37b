/*
 * Pins the exact characters the number-to-text functions produce and the values the two rounding
 * functions return. The tests mostly walk tables of input and expected result, while one sweeps
 * float bit patterns and parses each text back. The buffer forms return the count of characters
 * written, or 0 when the text does not fit.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

namespace hs {
namespace {

TEST(NumberText, integers_are_plain_decimal) {
    const std::pair<int, const char*> cases[] = {{0, "0"},
                                                 {5, "5"},
                                                 {-7, "-7"},
                                                 {1234567, "1234567"},
                                                 {INT_MAX, "2147483647"},
                                                 {INT_MIN, "-2147483648"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(intText(v), text);
}

TEST(NumberText, floats_show_the_shortest_decimal_that_reads_back_without_an_exponent) {
    // The fewest digits that identify the float are shown, then zeros: 1e20f is exactly
    // 100000002004087734272 but reads as 1 and twenty zeros. Negative zero keeps its sign.
    const std::pair<float, const char*> cases[] = {
        {5.0f, "5"},
        {0.1f, "0.1"},
        {1.0f / 12.0f, "0.083333336"},
        {0.083333336f, "0.083333336"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e-5f, "0.00001"},
        {0.3f, "0.3"},
        {100000.0f, "100000"},
        {123456.79f, "123456.79"},
        {16777216.0f, "16777216"},
        {1e20f, "100000000000000000000"},
        {FLT_MAX, "340282350000000000000000000000000000000"},
        {-1.4e-45f, "-0.000000000000000000000000000000000000000000001"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(floatText(v), text);
}

TEST(NumberText, every_float_text_reads_back_as_the_same_float) {
    // A spread of bit patterns over the whole finite range, denormals included.
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x000f4243u) {
        // The sweep ends below 0x7f800000, the pattern of infinity, and the sign bit stays clear,
        // so each sample is positive and finite.
        float v;
        std::memcpy(&v, &bits, sizeof v);
        const std::string text = floatText(v);
        // A failed from_chars leaves its output alone, so back stays 0 and the comparison fails,
        // as no sample is zero.
        float back = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, v) << text;
        // from_chars also accepts exponents, so reading back correctly would not rule out a text
        // such as 1e-05.
        ASSERT_EQ(text.find('e'), std::string::npos) << text;
        ASSERT_LE(text.size(), kFloatTextMax);
    }
}

TEST(NumberText, one_decimal_place_rounds_the_exact_value_with_halves_to_even) {
    // Multiplying by ten in float would spoil these: 2.35f * 10 rounds up to 23.5, which goes to
    // the even 24 and gives 2.4 instead of 2.3.
    const std::pair<float, const char*> cases[] = {
        {2.25f, "2.2"},                    // exactly half: to even
        {2.75f, "2.8"},                    // exactly half: to even
        {0.25f, "0.2"},   {2.35f, "2.3"},  // the float is 2.3499999...
        {2.45f, "2.5"},                    // the float is 2.4500000...
        {0.05f, "0.1"},                    // the float is 0.0500000007...
        {12.0f, "12.0"},  {0.0f, "0.0"},        {-1.25f, "-1.2"},
        {-0.04f, "-0.0"}, {1234.56f, "1234.6"}, {NAN, "NaN"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(oneDecimalText(v), text) << v;
}

TEST(NumberText, one_decimal_place_ignores_the_locale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that before points to.
    const std::string saved = before ? before : "C";
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(oneDecimalText(3.5f), "3.5");
    EXPECT_EQ(floatText(3.25f), "3.25");
    // The locale belongs to the whole process, so later tests would inherit the decimal comma. The
    // checks above are EXPECT, not ASSERT, so a failure still gets here.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberText, two_digit_text_puts_a_zero_in_front_below_ten) {
    const std::pair<int, const char*> cases[] = {{0, "00"},  {5, "05"},    {9, "09"}, {10, "10"},
                                                 {59, "59"}, {125, "125"}, {-5, "-5"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(twoDigitText(v), text);
}

TEST(NumberText, buffer_forms_write_the_same_text_and_refuse_a_short_buffer) {
    char buf[kFloatTextMax];
    std::memset(buf, '#', sizeof buf);
    ASSERT_EQ(intText(-42, buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "-42");
    EXPECT_EQ(buf[3], '#');  // no terminator written
    ASSERT_EQ(floatText(0.083333336f, buf, sizeof buf), 11u);
    EXPECT_EQ(std::string(buf, 11), "0.083333336");
    ASSERT_EQ(oneDecimalText(7.25f, buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "7.2");
    ASSERT_EQ(twoDigitText(7, buf, sizeof buf), 2u);
    EXPECT_EQ(std::string(buf, 2), "07");

    // Clears the earlier text, so that buf[0] shows whether a refused call wrote anything.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(intText(12345, buf, 4), 0u);
    EXPECT_EQ(floatText(0.5f, buf, 2), 0u);
    EXPECT_EQ(twoDigitText(3, buf, 1), 0u);
    EXPECT_EQ(buf[0], '#');
    // The declared maxima hold for the longest values.
    EXPECT_EQ(intText(INT_MIN, buf, kIntTextMax), kIntTextMax);
    // A sign, "0." and 45 decimals make 48 characters, more than the 40 of -FLT_MAX.
    EXPECT_EQ(floatText(-1.4e-45f, buf, kFloatTextMax), kFloatTextMax);
    EXPECT_EQ(oneDecimalText(-FLT_MAX, buf, kOneDecimalTextMax), kOneDecimalTextMax);
}

TEST(NumberText, rounding_to_an_integer_sends_halves_to_the_even_neighbour) {
    // Adding 0.5 and truncating would fail here: 0.49999997f + 0.5f rounds to 1.0f in float.
    // Values beyond int must be limited before the cast, which is otherwise undefined, and NaN
    // gives 0.
    const std::pair<float, int> cases[] = {{0.5f, 0},
                                           {1.5f, 2},
                                           {2.5f, 2},
                                           {3.5f, 4},
                                           {-0.5f, 0},
                                           {-1.5f, -2},
                                           {-2.5f, -2},
                                           {0.49999997f, 0},
                                           {2.5000002f, 3},
                                           {-2.7f, -3},
                                           {7.0f, 7},
                                           {-0.0f, 0},
                                           {8388609.0f, 8388609},
                                           {3e9f, INT_MAX},
                                           {-3e9f, INT_MIN},
                                           {NAN, 0}};
    for (const auto& [v, expected] : cases) EXPECT_EQ(roundToEven(v), expected) << v;
}

TEST(NumberText, rounding_to_decimals_works_on_the_exact_value_with_halves_to_even) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    // 0.0625 is 62.5 thousandths and goes to 62, while 0.1875 is 187.5 and goes to 188. With 50
    // digits the power of ten exceeds the float range, yet the value must come back unchanged.
    const Case cases[] = {
        {3.14159f, 3, 3.142f},  {0.0625f, 3, 0.062f},  // exactly half: to even
        {0.1875f, 3, 0.188f},                          // exactly half: to even
        {-0.0625f, 3, -0.062f}, {1.2345f, 3, 1.235f},  // the float is 1.23450005...
        {2.5f, 0, 2.0f},        {3.5f, 0, 4.0f},
        {5.0f, 3, 5.0f},        {12345678.0f, 2, 12345678.0f},
        {0.1f, 50, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundToDecimals(c.value, c.digits), c.expected) << c.value << " " << c.digits;
    // NaN is unequal even to itself, so it cannot sit in the table.
    EXPECT_TRUE(std::isnan(roundToDecimals(NAN, 3)));
    EXPECT_EQ(roundToDecimals(-INFINITY, 3), -INFINITY);
}

}  // namespace
}  // namespace hs
