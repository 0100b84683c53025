// Every picture the generator draws. Each takes the scale factor (device pixels per logical
// pixel) and returns the finished image.

#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "art/canvas.h"

namespace art {

// Sprites (sprites.cpp)
QImage drawBall(double s);
QImage drawPaddle(double s);
QImage drawBrick(double s, Rgb base, uint32_t seed);
QImage drawBlank(double s); // the invisible pointer shown over the playing field

// The program's icon (icon.cpp), 64 logical pixels square, and a plainer drawing of it for the
// smallest size (16 pixels)
QImage drawIcon(double s);
QImage drawSmallIcon(double s);
// The icon as scalable SVG text (icon_svg.cpp)
std::string iconSvg();

// Backgrounds of the playing field (backgrounds.cpp)
QImage drawBack1(double s);
QImage drawBack2(double s);
QImage drawBack3(double s);

// The welcome window's title picture (title.cpp)
QImage drawIntro(double s);

} // namespace art
