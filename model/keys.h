// The keyboard as the game's key handlers see it: key codes in the virtual-key numbering
// (37 left, 39 right, 32 Space, 27 Escape, ...) and modifier bits.
#pragma once

#include <cstdint>

namespace tarvolin::key {

inline constexpr std::int16_t Space = 32, Escape = 27, Left = 37, Right = 39, R = 82, X = 88,
                              F9 = 120;
inline constexpr std::int16_t Shift = 1, Ctrl = 2, Alt = 4;

} // namespace tarvolin::key
