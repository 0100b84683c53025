// Shaded solids shared by the sprites and the icon.

#pragma once

#include "canvas.h"

namespace art {

// A glossy sphere (an ellipse, for the ball's 20 x 21 cell) lit from the upper left.
void drawSphere(Canvas& c, double cx, double cy, double rx, double ry, Rgb deep, Rgb body,
                Rgb light);

// A glowing bar with round ends from (x0, y) to (x1, y) of radius rad: dark at the rim, hot in
// the core, with a soft shine along its top.
struct BarColours {
    Rgb rim, body, core, shine;
};
void drawBar(Canvas& c, double x0, double x1, double y, double rad, const BarColours& k);

} // namespace art
