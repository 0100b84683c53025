// Binary reals written as decimal text, exactly and in the C locale whatever the session's, so
// that every build of the game (the desktop one and the WebAssembly one, whose library lacks these
// conversions) writes the same bytes for the same value. Both follow std::to_chars: ShortestPlain
// as with std::chars_format::fixed and no precision, SignificantDigits as with
// std::chars_format::general and a precision (which is printf's "%.*g").
#pragma once

#include <string>

namespace tarvolin {

// The shortest text that reads back as the same value, in plain decimal notation, never with an
// exponent: the fewest digits after the point, and of those the text nearest the value (halves to
// the even digit). A value so large that its last shortest digit stands left of the point
// prints its exact digits instead ("100000002004087734272" for 1e20f), as a whole number must in
// plain notation. Infinities and NaNs print as "inf", "-inf", "nan", "-nan"; -0 as "-0".
std::string ShortestPlain(float value);
std::string ShortestPlain(double value);

// The value rounded to `digits` significant digits (halves to even, on the exact value), in plain
// notation when its decimal exponent X satisfies -4 <= X < digits and as "1.5e+20" otherwise,
// with trailing zeros and a bare point left out.
std::string SignificantDigits(double value, int digits);

} // namespace tarvolin
