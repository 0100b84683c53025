// Every picture the generator draws. Each takes the scale factor (device pixels per logical
// pixel) and returns the finished image.

#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "art/canvas.h"

namespace tarvolin::art {

// Sprites (sprites.cpp)
QImage DrawBall(double s);
QImage DrawPaddle(double s);
QImage DrawBrick(double s, Rgb base, uint32_t seed);
QImage DrawBlank(double s); // the invisible pointer shown over the playing field

// The program's icon (icon.cpp), 64 logical pixels square, and a plainer drawing of it for the
// smallest size (16 pixels)
QImage DrawIcon(double s);
QImage DrawSmallIcon(double s);
// The icon as scalable SVG text (icon_svg.cpp)
std::string IconSvg();

// Backgrounds of the playing field (backgrounds.cpp)
QImage DrawBack1(double s);
QImage DrawBack2(double s);
QImage DrawBack3(double s);

// The welcome window's title picture (title.cpp)
QImage DrawIntro(double s);

} // namespace tarvolin::art
