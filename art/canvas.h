// The drawing helpers every picture uses: colour maths, a floating-point canvas for glows that
// add up, QPainter layers in logical units, a blur for glow layers and anti-aliased coverage.
//
// Pictures are drawn in logical pixels (the size the game uses) times a scale factor, so the
// "@2x" files are drawn at double resolution rather than enlarged.

#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPointF>

namespace tarvolin::art {

inline constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Small maths helpers

inline double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
inline double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double Smoothstep(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator*(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
}
inline Rgb Rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

// A colour ramp: stops at increasing positions, linear in between.
struct Ramp {
    std::vector<std::pair<double, Rgb>> stops;
    Rgb At(double t) const;
};

// Bright values roll off gently instead of clipping flat, so glows keep their shape.
double SoftClip(double v);

// Anti-aliased coverage of a shape from its signed distance in logical pixels.
inline double Coverage(double signedDist, double scale) {
    return Clamp01(0.5 - signedDist * scale);
}

// ---------------------------------------------------------------------------------------------
// A floating-point picture (premultiplied RGBA) for glows that add up, with helpers that take
// logical coordinates and a scale.

struct Canvas {
    int w, h;     // device pixels
    double scale; // device pixels per logical pixel
    std::vector<float> px;

    Canvas(int logicalW, int logicalH, double s);

    float* At(int x, int y) { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }

    using Shader = std::function<void(double, double, Rgb&, double&)>;

    // Calls f(x, y) with the logical coordinates of every device pixel's centre; f returns the
    // colour and alpha that replace the pixel (premultiplied by the function, not by f).
    void Shade(const Shader& f);

    // Like Shade, but f's colour is laid over what is there with its alpha.
    void Over(const Shader& f);

    void AddPixel(int x, int y, Rgb c);

    // Adds a round gaussian glow; sigma in logical pixels.
    void AddGlow(double lx, double ly, double sigma, Rgb c);

    // Adds a glowing line from a to b; sigma in logical pixels, fade0/fade1 the strength at the
    // ends.
    void AddBeam(QPointF a, QPointF b, double sigma, Rgb c, double fade0 = 1.0, double fade1 = 1.0);

    // Lays a QPainter-drawn layer (same device size) over the canvas, or adds it as light.
    void Composite(const QImage& layer, bool additive);

    // Turns the canvas into an image; opaque pictures lose their alpha channel.
    QImage ToImage(bool opaque) const;
};

// A transparent QImage of the canvas' device size, for a QPainter layer.
QImage BlankLayer(const Canvas& c);

// Sets a painter up to draw smoothly in logical units.
void BeginLogical(QPainter& p, double scale);

// Three box blurs approximate a gaussian; radius in device pixels. Used on glow layers.
void BlurImage(QImage& img, int radius);

} // namespace tarvolin::art
