// The keyboard as the game's key handlers see it: key codes in the virtual-key numbering
// (37 left, 39 right, 32 Space, 27 Escape, ...) and modifier bits. The game itself tests only a
// few keys; the rest are named for the windows, which turn every key they receive into its code.
#pragma once

#include <cstdint>

namespace tarvolin::key {

// The keys the game tests.
inline constexpr std::int16_t Space = 32, Escape = 27, Left = 37, Right = 39, R = 82, X = 88,
                              F9 = 120;

// The other keys. Letters and digits carry their character's number: A to Z from A, 0 to 9 from
// Digit0. The function keys run on from F1, the keypad's digits from Keypad0.
inline constexpr std::int16_t Backspace = 8, Tab = 9, Clear = 12, Return = 13, ShiftKey = 16,
                              CtrlKey = 17, AltKey = 18, Pause = 19, CapsLock = 20, PageUp = 33,
                              PageDown = 34, End = 35, Home = 36, Up = 38, Down = 40,
                              PrintScreen = 44, Insert = 45, Delete = 46, Digit0 = 48, A = 65,
                              LeftWindows = 91, RightWindows = 92, Menu = 93, Keypad0 = 96,
                              KeypadMultiply = 106, KeypadAdd = 107, KeypadSubtract = 109,
                              KeypadDecimal = 110, KeypadDivide = 111, F1 = 112, NumLock = 144,
                              ScrollLock = 145;
// The punctuation keys of a US keyboard, by their unshifted character.
inline constexpr std::int16_t Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190,
                              Slash = 191, Backquote = 192, OpenBracket = 219, Backslash = 220,
                              CloseBracket = 221, Quote = 222;

// The modifier bits, added up: Shift, Ctrl and Alt.
inline constexpr std::int16_t Shift = 1, Ctrl = 2, Alt = 4;

} // namespace tarvolin::key
