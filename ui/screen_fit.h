// A screen too small for the main window. The window has a fixed size, so on a small laptop
// screen (1366 x 768 at 125 % gives 1093 x 614 pixels) its bottom would run off the screen, and
// with it the paddle's row and the score. There the playfield, with its labels and its status
// strip, is drawn smaller, at the largest scale at which the whole window with its frame fits
// the screen's free area; the menu bar and the boxes keep the desktop's size. Where the window
// fits, nothing changes.
//
// The playfield scales itself, from twips like everything it draws. Qt's own scale factor would
// shrink the menus and boxes too, but Qt paints nothing at less than one device pixel per pixel
// (the window shrinks, its painting does not), so on a screen at 100 % it cannot make a window
// smaller.
#pragma once

#include <QSize>

namespace tarvolin::ui {

// The scale at which a window fits `area`, the screen's free area in logical pixels, on a
// screen of `dpr` device pixels per logical pixel. Of the window, `scaled` (the playfield)
// takes the scale and `fixed` (the menu bar and the frame) does not. 1 where it fits as it is;
// otherwise the largest scale at which it does, with the whole scale (dpr times it) taken down
// to a whole percent, as desktops count their scales.
double FittingScale(QSize area, QSize scaled, QSize fixed, double dpr);

} // namespace tarvolin::ui
