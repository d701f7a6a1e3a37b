#include "platform/text/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/core/assert.h"

namespace hs {
namespace {

size_t copyOut(const char* text, size_t n, char* buf, size_t cap) {
    if (n > cap) return 0;
    std::memcpy(buf, text, n);
    return n;
}

// Writes the words for NaN and the infinities; 0 for a finite value.
size_t notANumberText(float v, char* out) {
    const char* word = nullptr;
    if (std::isnan(v))
        word = "NaN";
    else if (std::isinf(v))
        word = v > 0 ? "Infinity" : "-Infinity";
    else
        return 0;
    const size_t n = std::strlen(word);
    std::memcpy(out, word, n);
    return n;
}

// `out` has room for kFloatTextMax characters.
size_t formatFloat(float v, char* out) {
    if (const size_t n = notANumberText(v, out)) return n;
    // The shortest round-trip digits come from the scientific form "[-]d[.ddd]e±xx"; they are
    // then written out with the point in place, so no label ever shows an exponent.
    char sci[32];
    const auto end = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[12];
    int count = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    ++p;  // 'e'
    const bool negativeExponent = *p == '-';
    int exponent = 0;
    std::from_chars(p + 1, end, exponent);
    if (negativeExponent) exponent = -exponent;

    const int point = exponent + 1;  // digits before the decimal point
    char* o = out;
    if (negative) *o++ = '-';
    if (point <= 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -point; ++i) *o++ = '0';
        for (int i = 0; i < count; ++i) *o++ = digits[i];
    } else if (point >= count) {
        for (int i = 0; i < count; ++i) *o++ = digits[i];
        for (int i = count; i < point; ++i) *o++ = '0';
    } else {
        for (int i = 0; i < point; ++i) *o++ = digits[i];
        *o++ = '.';
        for (int i = point; i < count; ++i) *o++ = digits[i];
    }
    return static_cast<size_t>(o - out);
}

}  // namespace

size_t intText(int value, char* buf, size_t cap) {
    char tmp[kIntTextMax];
    const auto end = std::to_chars(tmp, tmp + sizeof tmp, value).ptr;
    return copyOut(tmp, static_cast<size_t>(end - tmp), buf, cap);
}

std::string intText(int value) {
    char tmp[kIntTextMax];
    return std::string(tmp, intText(value, tmp, sizeof tmp));
}

size_t floatText(float value, char* buf, size_t cap) {
    char tmp[kFloatTextMax];
    return copyOut(tmp, formatFloat(value, tmp), buf, cap);
}

std::string floatText(float value) {
    char tmp[kFloatTextMax];
    return std::string(tmp, formatFloat(value, tmp));
}

size_t oneDecimalText(float value, char* buf, size_t cap) {
    char tmp[kOneDecimalTextMax];
    size_t n = notANumberText(value, tmp);
    if (n == 0) {
        // Rounds the exact binary value, ties to even, independent of the locale.
        const auto end =
            std::to_chars(tmp, tmp + sizeof tmp, value, std::chars_format::fixed, 1).ptr;
        n = static_cast<size_t>(end - tmp);
    }
    return copyOut(tmp, n, buf, cap);
}

std::string oneDecimalText(float value) {
    char tmp[kOneDecimalTextMax];
    return std::string(tmp, oneDecimalText(value, tmp, sizeof tmp));
}

size_t twoDigitText(int value, char* buf, size_t cap) {
    char tmp[kIntTextMax];
    size_t n = 0;
    if (value >= 0 && value < 10) tmp[n++] = '0';
    n = static_cast<size_t>(std::to_chars(tmp + n, tmp + sizeof tmp, value).ptr - tmp);
    return copyOut(tmp, n, buf, cap);
}

std::string twoDigitText(int value) {
    char tmp[kIntTextMax];
    return std::string(tmp, twoDigitText(value, tmp, sizeof tmp));
}

int roundToEven(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    // Explicit rather than nearbyint, which would follow whatever rounding mode is set.
    const float below = std::floor(value);
    const float fraction = value - below;  // exact for every float
    int result = static_cast<int>(below);
    if (fraction > 0.5f || (fraction == 0.5f && (result & 1) != 0)) ++result;
    return result;
}

float roundToDecimals(float value, int digits) {
    HS_ASSERT(digits >= 0, "roundToDecimals needs 0 or more decimal places");
    // From 2^23 on every float is a whole number; past 45 places every float is its own nearest.
    if (!std::isfinite(value) || digits > 45 || std::fabs(value) >= 8388608.0f) return value;
    char tmp[64];
    const auto end =
        std::to_chars(tmp, tmp + sizeof tmp, value, std::chars_format::fixed, digits).ptr;
    float result = value;
    std::from_chars(tmp, end, result);
    return result;
}

}  // namespace hs
