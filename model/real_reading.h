// Decimal numbers read as binary reals, exactly and in the C locale whatever the session's, so
// that every build of the game (the desktop one and the WebAssembly one, whose library lacks
// std::from_chars for reals) reads the same value from the same text. It follows std::from_chars
// with std::chars_format::general on a number that fills the whole text.
#pragma once

#include <string_view>

namespace tarvolin {

enum class Reading {
    Number,     // the value is the real nearest the number
    OutOfRange, // the number lies beyond the largest real (the value is then infinite) or is so
                // small that it rounds to zero without being zero (the value is then zero)
    NotANumber, // the value is left as it was
};

// The whole text as a decimal number: an optional "-", digits with at most one point among or
// after or before them, then an optional exponent ("e" or "E", an optional sign, digits). No
// blanks, no "+" in front, no "inf" or "nan". The value is the real nearest the number, a number
// halfway between two reals going to the one whose last bit is 0, however many digits it has.
Reading ReadDecimal(std::string_view text, float& value);
Reading ReadDecimal(std::string_view text, double& value);

} // namespace tarvolin
