// The numeric rules every game rule uses. Geometry is single precision, velocities, scores and
// levels are 16-bit, and every real-to-integer conversion rounds half to even. Nobody re-derives
// these inline: a rule that needs one calls it from here.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace tarvolin {

// A value formed at double precision, stored as a single-precision real (a sprite coordinate).
inline float Single(double x) {
    return static_cast<float>(x);
}

// A sum of coordinates, rounded to single precision before it is compared. Comparing the
// double sum instead changes the outcome of the strict wall and paddle tests on half twips.
inline float SumF(double a, double b) {
    return static_cast<float>(a + b);
}

// Real to 16-bit integer: nearest, halves to the even neighbour (16.5 -> 16, 17.5 -> 18).
// std::round would send halves away from zero, which is not the game's rule.
inline std::int16_t CInt(double x) {
    return static_cast<std::int16_t>(std::lrint(x));
}

// A 16-bit product, wrapping as the 16-bit type does (no value in play comes near the limit).
inline std::int16_t Mul16(std::int16_t a, int k) {
    return static_cast<std::int16_t>(a * k);
}

// A 32-bit counter counted on by one (StepCount, PaddleHits). Past its largest value it wraps
// round to its smallest, as the 32-bit type does, instead of overflowing: the sum is formed in
// unsigned arithmetic, which wraps by definition, and converted back. No game comes near the
// limit (a step count reaches it after half a year of play); only a count set by hand does.
inline std::int32_t Next32(std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}

// A caption read as a number: leading blanks skipped, then an optional sign, digits and a
// decimal point; reading stops at the first character that cannot continue the number.
// Text without a number reads as 0.
double CaptionValue(const std::string& caption);

// A number written as a caption: a whole number as its digits ("12", "-3"), anything else in
// plain decimal notation.
std::string NumberCaption(double value);

// A single-precision real in plain decimal notation with the fewest digits after the point
// that read back as the same value ("5443.5", "1458"), never with an exponent.
std::string FormatReal(float value);

} // namespace tarvolin
