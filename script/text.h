// The runner's text: JSON string literals as `print` and `dump` write them, and the values that
// `set` and the commands read.
#pragma once

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace tarvolin::script {

// A JSON string literal: quotes, backslash and control characters escaped; other bytes as they are.
std::string JsonString(std::string_view s);

// A JSON string literal read back (escapes, \uXXXX and surrogate pairs to UTF-8), or, for
// convenience, bare text taken as it stands. False for a malformed literal.
bool ParseText(std::string_view s, std::string& out);

// A piece of a script or a value shown in a message: cut to its first few dozen bytes, with
// "...", when it is longer, so that a message stays one short line whatever the script holds.
std::string Shortened(std::string_view s);
// The same in single quotes.
std::string Quoted(std::string_view s);

// Blanks, tabs and a carriage return trimmed from both ends.
std::string_view Trim(std::string_view s);

// A whole decimal number that fits Int. False for anything else.
template <typename Int>
bool ParseInt(std::string_view s, Int& out) {
    long long v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(v);
    return true;
}

// "true", "-1" or "1"; "false" or "0".
bool ParseFlag(std::string_view s, bool& out);

// A finite single-precision number, an optional "+" allowed.
bool ParseReal(std::string_view s, float& out);

} // namespace tarvolin::script
