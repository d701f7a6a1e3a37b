#pragma once
// Numbers shown as text: the same characters on every machine and in every locale ("." always).
// Each function has a form that writes into a caller's buffer and never allocates, for labels
// refreshed every frame; it writes no terminating NUL and returns the length, or 0 (writing
// nothing) when `cap` is too small.
#include <cstddef>
#include <string>

namespace hs {

// Room for the longest text of each kind, sign included.
inline constexpr size_t kIntTextMax = 11;
inline constexpr size_t kFloatTextMax = 48;
inline constexpr size_t kOneDecimalTextMax = 42;

/// Plain decimal: 42 -> "42", -7 -> "-7".
std::string intText(int value);
size_t intText(int value, char* buf, size_t cap);

/// The fewest significant digits that read back as the same 32-bit float, always written in plain
/// decimal, never with an exponent: 5 -> "5", 0.1f -> "0.1", 1.0f / 12 -> "0.083333336",
/// 1e-5f -> "0.00001", 1e20f -> "100000000000000000000", -0.0f -> "-0".
/// Not numbers: "NaN", "Infinity", "-Infinity".
std::string floatText(float value);
size_t floatText(float value, char* buf, size_t cap);

/// Exactly one decimal place, the float's exact value rounded with halves to even: 2.25f -> "2.2",
/// 0.05f -> "0.1" (the float lies just above 0.05), 2.35f -> "2.3" (just below 2.35). A negative
/// value that rounds to zero keeps its sign ("-0.0"). Not numbers as in floatText.
std::string oneDecimalText(float value);
size_t oneDecimalText(float value, char* buf, size_t cap);

/// A 0 in front below 10: 5 -> "05", 0 -> "00", 12 -> "12", 125 -> "125"; negatives plain ("-5").
std::string twoDigitText(int value);
size_t twoDigitText(int value, char* buf, size_t cap);

/// The nearest integer, halves to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
/// NaN gives 0; values beyond the int range give INT_MIN or INT_MAX.
int roundToEven(float value);

/// The float nearest to `value`'s exact decimal value rounded to `digits` (0 or more) decimal
/// places, halves to even: (0.0625f, 3) -> 0.062f, (3.14159f, 3) -> 3.142f. Not numbers come
/// back unchanged.
float roundToDecimals(float value, int digits);

}  // namespace hs
