// The sprites: ball, paddle, bricks and the blank pointer.

#include <cmath>

#include "art/noise.h"
#include "art/pictures.h"
#include "art/solids.h"

namespace tarvolin::art {

QImage DrawBall(double s) {
    Canvas c(20, 21, s);
    DrawSphere(c, 10.0, 10.5, 9.55, 10.05, Rgb255(6, 18, 90), Rgb255(60, 140, 255),
               Rgb255(170, 220, 255));
    return c.ToImage(false);
}

QImage DrawPaddle(double s) {
    Canvas c(114, 14, s);
    // The ends take 7 pixels each; the rest is the same in every column, so stretching the
    // picture to any paddle width only lengthens the middle.
    DrawBar(c, 7.0, 107.0, 7.0, 6.6,
            {Rgb255(70, 0, 4), Rgb255(215, 24, 14), Rgb255(255, 150, 60), Rgb255(255, 200, 170)});
    return c.ToImage(false);
}

QImage DrawBrick(double s, Rgb base, uint32_t seed) {
    Canvas c(40, 16, s);
    const double W = 40, H = 16, outline = 1.0, bevel = 2.6;
    c.Shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double dl = x, dt = y, dr = W - x, db = H - y;
        const double dmin = std::min({dl, dt, dr, db});
        // Stone-like grain: soft mottling plus a fine speckle.
        const double mottle = Fbm(x * 0.22, y * 0.32, seed, 4) - 0.5;
        const double streak = Fbm(x * 0.06, y * 0.9, seed + 7, 3) - 0.5;
        const double speck =
            Hash01(int32_t(std::floor(x * 2)), int32_t(std::floor(y * 2)), seed + 3) - 0.5;
        double shadeK = 1.0 + 0.30 * mottle + 0.16 * streak + 0.10 * speck;
        // The face is lit from above: a little brighter near the top.
        shadeK *= Lerp(1.12, 0.88, y / H);
        col = base * shadeK;
        // A glossy band across the upper half of the face.
        const double gloss = std::exp(-std::pow((y - 5.2) / 2.2, 2.0)) * 0.18;
        col = Mix(col, Rgb{1, 1, 1}, gloss);
        if (dmin < outline + bevel) {
            // Which edge is nearest decides the bevel's light: top and left catch the light,
            // right and bottom fall into shadow.
            Rgb tint;
            double k;
            if (dmin == dt) {
                tint = {1, 1, 1};
                k = 0.55;
            } else if (dmin == dl) {
                tint = {1, 1, 1};
                k = 0.32;
            } else if (dmin == dr) {
                tint = {0, 0, 0};
                k = 0.38;
            } else {
                tint = {0, 0, 0};
                k = 0.55;
            }
            const double edge = Clamp01((outline + bevel - dmin) / bevel);
            col = Mix(col, tint, k * (0.55 + 0.45 * edge));
        }
        if (dmin < outline) col = base * 0.22;
    });
    return c.ToImage(false);
}

QImage DrawBlank(double s) {
    QImage img(int(32 * s), int(32 * s), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

} // namespace tarvolin::art
