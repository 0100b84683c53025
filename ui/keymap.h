// The keyboard as the game sees it: Qt's key events turned into the game's key codes and modifier
// bits (model/keys.h names them). This is the one place where that mapping lives.
#pragma once

#include <cstdint>

#include <Qt>

namespace tarvolin::ui {

struct GameKey {
    std::int16_t code = 0;  // 0 for a key the game has no number for
    std::int16_t shift = 0; // 1 Shift + 2 Ctrl + 4 Alt
    bool operator==(const GameKey&) const = default;
};

// Maps a Qt key (Qt::Key) with its modifiers. Unknown keys map to code 0: they still count as
// a key pressed, which stops the paddle like any other key.
GameKey MapKey(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace tarvolin::ui
