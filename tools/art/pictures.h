// Every picture the generator draws. Each takes the scale factor (device pixels per logical
// pixel) and returns the finished image.

#pragma once

#include "canvas.h"

#include <QImage>

#include <cstdint>

namespace art {

// Sprites (sprites.cpp)
QImage drawBall(double s);
QImage drawPaddle(double s);
QImage drawBrick(double s, Rgb base, uint32_t seed);
QImage drawBlank(double s); // the invisible pointer shown over the playing field

// The program's icon (icon.cpp), 64 logical pixels square
QImage drawIcon(double s);

// Backgrounds of the playing field (backgrounds.cpp)
QImage drawBack1(double s);
QImage drawBack2(double s);
QImage drawBack3(double s);

// The welcome window's title picture (title.cpp)
QImage drawIntro(double s);

} // namespace art
