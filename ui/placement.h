// Where the game's windows open: centred on the screen with the frame the window manager draws
// around them.
#pragma once

#include <QMargins>

class QWidget;

namespace tarvolin::ui {

// Moves a window with its frame to the middle of the primary screen, or for a window too large
// for the screen, to its top or left edge, never above or left of it. Called before the window
// is shown, it centres the window with the frame the last framed window got, and once the
// window manager has framed it, moves it once more if its frame turns out different.
void CentreOnScreen(QWidget& window);

// The frame the window manager drew around a window: how far it stands out on each side (none
// before the window is framed, or without a window manager).
QMargins FrameOf(const QWidget& window);

// The frame a desktop puts around a window, at most, in logical pixels: a title bar and thin
// borders.
inline constexpr QMargins kLargestFrame{4, 40, 4, 4};
// The frame a window about to open will get: the one the last framed window got, or before any
// window was framed, the largest one a desktop commonly gives.
QMargins ExpectedFrame();

} // namespace tarvolin::ui
