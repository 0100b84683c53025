// How large the playfield is drawn: one rule for every window and every screen.
//
// The playfield, with its labels and its status strip, stands in the window's area below the
// menu bar at the largest scale at which it fits whole, its proportions kept, centred; the margin
// left over is the window's own black. The menu bar and the boxes keep the desktop's size. So a
// window at its usual size shows the playfield at its own size, a maximised or fullscreen window
// shows it as large as the screen allows, and a window on a screen too small for it (a small
// laptop's 1366 x 768 at 125 % gives 1093 x 614 pixels) opens smaller, whole on the screen.
//
// The playfield scales itself, from twips like everything it draws. Qt's own scale factor would
// grow or shrink the menus and the boxes too, and Qt paints nothing at less than one device pixel
// per pixel (the window shrinks, its painting does not).
#pragma once

#include <QRect>
#include <QSize>

namespace tarvolin::ui {

// The smallest the player can make the playfield, as a part of its own size: the labels still
// read, and the window still holds its menu bar.
inline constexpr double kSmallestScale = 0.25;

// The scale at which a window fits `area`, the screen's free area in logical pixels, on a
// screen of `dpr` device pixels per logical pixel. Of the window, `scaled` (the playfield)
// takes the scale and `fixed` (the menu bar and the frame) does not. `largest` where it fits at
// that; otherwise the largest scale at which it does, with the whole scale (dpr times it) taken
// down to a whole percent, as desktops count their scales.
double FittingScale(QSize area, QSize scaled, QSize fixed, double dpr, double largest = 1.0);

// Where the playfield stands in `room`, the window's area below the menu bar: the scale at
// which it fills the room across or down, and its rectangle there, centred.
struct FieldPlace {
    double scale;
    QRect rect;
};
FieldPlace PlaceField(QSize room, QSize field);

// The playfield's size at a scale, in whole logical pixels (the rectangle PlaceField gives).
QSize ScaledField(QSize field, double scale);

} // namespace tarvolin::ui
