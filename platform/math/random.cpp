#include "platform/math/random.h"

#include <random>

namespace hs {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The stream of the published reference examples, so their outputs double as a check.
constexpr uint64_t kStream = 54;

Random* g_current = nullptr;

}  // namespace

void Random::seed(uint64_t s) {
    // pcg32_srandom_r of the reference implementation.
    state_ = 0;
    increment_ = (kStream << 1u) | 1u;
    next();
    state_ += s;
    next();
}

uint32_t Random::next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Random::below(uint32_t n) {
    uint64_t m = static_cast<uint64_t>(next()) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = static_cast<uint64_t>(next()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32u);
}

int Random::range(int a, int b) {
    if (a == b) return a;
    // Unsigned arithmetic: the span of INT_MIN..INT_MAX does not fit an int.
    if (a < b) {
        const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
        return static_cast<int>(static_cast<uint32_t>(a) + below(span));
    }
    const uint32_t span = static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
    return static_cast<int>(static_cast<uint32_t>(a) - below(span));
}

float Random::unitFromBits(uint32_t bits24) {
    // Dividing by 2^24 - 1 rather than 2^24 makes 1 reachable; every quotient is correctly
    // rounded, so 0 and 1 come out exactly.
    return static_cast<float>(bits24 & 0xffffffu) / 16777215.0f;
}

float Random::value() {
    return unitFromBits(next() >> 8u);
}

float Random::range(float a, float b) {
    if (a == b) return a;
    const float t = value();
    // Written out rather than std::lerp, whose rounding is the library's choice. Exact at both
    // ends and never outside the interval.
    if ((a <= 0.0f && b >= 0.0f) || (a >= 0.0f && b <= 0.0f)) return t * b + (1.0f - t) * a;
    if (t == 1.0f) return b;
    const float x = a + t * (b - a);
    return b > a ? (x > b ? b : x) : (x < b ? b : x);
}

uint64_t Random::entropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32u) | device();
}

namespace {
Random& defaultRng() {
    static Random fallback;
    return fallback;
}
}  // namespace

Random& rng() {
    if (g_current) return *g_current;
    return defaultRng();
}

void restartDefaultRng() {
    defaultRng().seed(0);
}

void setCurrentRng(Random* source) {
    g_current = source;
}

}  // namespace hs
