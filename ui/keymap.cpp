/*
 * Turns a Qt key and its modifiers into the game's GameKey. MapKey sets the modifier bits from
 * Shift, Ctrl and Alt alone. It then asks KeypadCode when Qt flags the key as a keypad key, and
 * KeyCode otherwise or when the keypad has no number of its own for it. Letters, digits and
 * function keys are counted from their first code; the other keys go through a switch, and any key
 * not listed gives 0.
 */
#include "ui/keymap.h"

#include "model/keys.h"

namespace tarvolin::ui {

namespace {

// Meta and the keypad flag set no bit; Shift with Ctrl gives key::Shift | key::Ctrl.
std::int16_t ModifierBits(Qt::KeyboardModifiers m) {
    std::int16_t bits = 0;
    if (m & Qt::ShiftModifier) bits |= key::Shift;
    if (m & Qt::ControlModifier) bits |= key::Ctrl;
    if (m & Qt::AltModifier) bits |= key::Alt;
    return bits;
}

// The code `n` places after `first`: Qt numbers letters, digits and function keys in a row, as
// the game's numbering does.
std::int16_t After(std::int16_t first, int n) {
    return static_cast<std::int16_t>(first + n);
}

// Keys of the numeric keypad (with the keypad modifier) have numbers of their own.
std::int16_t KeypadCode(int k) {
    // Keypad 7 with the keypad flag gives After(key::Keypad0, 7).
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return After(key::Keypad0, k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Asterisk: return key::KeypadMultiply;
    case Qt::Key_Plus: return key::KeypadAdd;
    case Qt::Key_Minus: return key::KeypadSubtract;
    // Either decimal separator Qt reports from the keypad is the keypad's decimal key.
    case Qt::Key_Period:
    case Qt::Key_Comma: return key::KeypadDecimal;
    case Qt::Key_Slash: return key::KeypadDivide;
    // Other keypad keys, such as Enter or the arrows, give 0, so MapKey falls back to KeyCode.
    default: return 0;
    }
}

std::int16_t KeyCode(int k) {
    // Shifted letters arrive as the same Qt key.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return After(key::A, k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return After(key::Digit0, k - Qt::Key_0);
    // F24 gives After(key::F1, 23).
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return After(key::F1, k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; the shift bit still comes from the modifiers.
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Clear: return key::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Shift: return key::ShiftKey;
    case Qt::Key_Control: return key::CtrlKey;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return key::AltKey;
    case Qt::Key_Pause: return key::Pause;
    case Qt::Key_CapsLock: return key::CapsLock;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Print: return key::PrintScreen;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Meta:
    // Meta and the left Super key both count as the left Windows key.
    case Qt::Key_Super_L: return key::LeftWindows;
    case Qt::Key_Super_R: return key::RightWindows;
    case Qt::Key_Menu: return key::Menu;
    case Qt::Key_NumLock: return key::NumLock;
    case Qt::Key_ScrollLock: return key::ScrollLock;
    // Shifted digits on a US layout arrive as their symbols; the key is still the digit's.
    case Qt::Key_Exclam: return After(key::Digit0, 1);
    case Qt::Key_At: return After(key::Digit0, 2);
    case Qt::Key_NumberSign: return After(key::Digit0, 3);
    case Qt::Key_Dollar: return After(key::Digit0, 4);
    case Qt::Key_Percent: return After(key::Digit0, 5);
    case Qt::Key_AsciiCircum: return After(key::Digit0, 6);
    case Qt::Key_Ampersand: return After(key::Digit0, 7);
    // Without the keypad flag an asterisk is Shift+8; the keypad's asterisk has already been given
    // its code by KeypadCode.
    case Qt::Key_Asterisk: return After(key::Digit0, 8);
    case Qt::Key_ParenLeft: return After(key::Digit0, 9);
    case Qt::Key_ParenRight: return key::Digit0;
    // Punctuation keys, plain and shifted.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return key::Semicolon;
    case Qt::Key_Equal:
    // The keypad's plus never gets here: KeypadCode has already given it a nonzero code.
    case Qt::Key_Plus: return key::Equals;
    case Qt::Key_Comma:
    case Qt::Key_Less: return key::Comma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return key::Minus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return key::Period;
    case Qt::Key_Slash:
    case Qt::Key_Question: return key::Slash;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return key::Backquote;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return key::OpenBracket;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return key::Backslash;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return key::CloseBracket;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return key::Quote;
    default: return 0;
    }
}

} // namespace

// Keypad Enter arrives as Key_Enter with the keypad flag: KeypadCode gives 0, so KeyCode gives
// key::Return, and the modifier bits are kept either way.
GameKey MapKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    GameKey key;
    key.shift = ModifierBits(modifiers);
    if (modifiers & Qt::KeypadModifier) key.code = KeypadCode(qtKey);
    if (key.code == 0) key.code = KeyCode(qtKey);
    return key;
}

} // namespace tarvolin::ui
