#pragma once
// Game floats stay 32-bit and their arithmetic stays in float: behaviours of the game depend on
// float rounding (ten steps of 0.1f fill a bar to exactly 1 once clamped; in double they would
// stop just short of it). Never widen such values to double.

namespace hs {

/// `v` limited to 0..1 (fill amounts, bars); NaN gives 0.
inline float clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

}  // namespace hs
