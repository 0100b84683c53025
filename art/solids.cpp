/*
 * Lights spheres and round-ended bars with one fixed light. The light and the half-way vector
 * towards a viewer on +z are normalised once, LightSphere turns a disc point into separate
 * lighting terms, and DrawSphere and DrawBar shade through Canvas::Over, feeding a signed edge
 * distance in logical pixels to Coverage.
 */
#include "art/solids.h"

#include <cmath>

namespace tarvolin::art {

namespace {

// The light's direction (towards the viewer's upper left) and the half-way vector between it and
// the view, for the highlight.
constexpr double kLx = -0.48, kLy = -0.62, kLz = 0.62;

struct Directions {
    double ln, hx, hy, hz, hn;
};
Directions LightDirections() {
    const double lx = kLx, ly = kLy, lz = kLz;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Adding 1 to z adds the view vector (0, 0, 1) to the unit light, giving the half-way vector
    // before it is normalised.
    const double hx = lx / ln, hy = ly / ln, hz = lz / ln + 1.0;
    const double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    return {ln, hx, hy, hz, hn};
}

} // namespace

SphereLight LightSphere(double nx, double ny) {
    static const Directions d = LightDirections();
    const double lx = kLx, ly = kLy, lz = kLz;
    const double rr = nx * nx + ny * ny;
    // Clamping rr to 1 keeps nz at 0 just outside the disc, where partly covered edge pixels are
    // still shaded.
    const double nz = std::sqrt(std::max(0.0, 1.0 - std::min(rr, 1.0)));
    SphereLight s;
    s.diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / d.ln);
    // The same half-way dot product makes the tight highlight with exponent 60 and the broad sheen
    // with exponent 8.
    s.specular = std::pow(std::max(0.0, (nx * d.hx + ny * d.hy + nz * d.hz) / d.hn), 60.0);
    s.sheen = std::pow(std::max(0.0, (nx * d.hx + ny * d.hy + nz * d.hz) / d.hn), 8.0);
    // Bounce grows towards the rim and is zero wherever 0.6ny + 0.5nx ≤ 0, so only the lower right
    // receives it.
    s.bounce = std::pow(1.0 - nz, 2.0) * Clamp01(0.6 * ny + 0.5 * nx) * 0.55;
    // At 0.9 radii from the centre the rim term is 0.5.
    s.rim = Smoothstep(0.80, 1.0, std::sqrt(rr));
    return s;
}

QPointF SphereLitPoint() {
    const Directions d = LightDirections();
    // The normal equals the light there, so diffuse peaks at this point.
    return {kLx / d.ln, kLy / d.ln};
}

QPointF SphereHighlight() {
    const Directions d = LightDirections();
    return {d.hx / d.hn, d.hy / d.hn};
}

void DrawSphere(Canvas& c, double cx, double cy, double rx, double ry, Rgb deep, Rgb body,
                Rgb light) {
    c.Over([&](double x, double y, Rgb& col, double& a) {
        const double nx = (x - cx) / rx, ny = (y - cy) / ry;
        const double rr = nx * nx + ny * ny;
        // Scaling the distance in radii by the smaller radius gives an edge distance in logical
        // pixels, negative inside.
        const double dist = (std::sqrt(rr) - 1.0) * std::min(rx, ry);
        a = Coverage(dist, c.scale);
        if (a <= 0) return;
        const SphereLight s = LightSphere(nx, ny);
        col = Mix(deep, body, std::pow(s.diffuse, 0.9));
        col =
            col + light * (0.35 * s.sheen) + Rgb{1, 1, 1} * (0.95 * s.specular) + light * s.bounce;
        // The outermost ring darkens so the ball keeps its edge on any background.
        col = Mix(col, deep * 0.6, s.rim * 0.55);
    });
}

Rgb BarBody(double q, const BarColours& k) {
    const double round = std::sqrt(std::max(0.0, 1.0 - q * q));
    const Rgb col = Mix(k.rim, k.body, std::pow(round, 0.7));
    // The core falls off as a gaussian; at q = 0.42 it is e^-1 ≈ 0.37 before the 0.85 weight.
    const double core = std::exp(-std::pow(q / 0.42, 2.0));
    return Mix(col, k.core, core * 0.85);
}

double BarShine(double v, double dx, double rad) {
    // The shine fades at the round ends so they read as caps.
    const double endFade = std::exp(-std::pow(dx / (rad * kShineFade), 2.0));
    // The band is strongest at v = −0.55 and, over the straight part where dx = 0, does not fade.
    return std::exp(-std::pow((v - kShineLine) / kShineWidth, 2.0)) * endFade;
}

void DrawBar(Canvas& c, double x0, double x1, double y, double rad, const BarColours& k) {
    c.Over([&](double x, double py, Rgb& col, double& a) {
        // Clamping x onto the axis makes dist the distance to the segment, so every column between
        // x0 and x1 shades alike.
        const double qx = std::clamp(x, x0, x1);
        const double dx = x - qx, dy = py - y;
        const double dist = std::sqrt(dx * dx + dy * dy);
        a = Coverage(dist - rad, c.scale);
        if (a <= 0) return;
        const double q = std::min(1.0, dist / rad); // 0 on the axis, 1 at the rim
        const double v = dy / rad;                  // -1 top, +1 bottom
        col = BarBody(q, k) + k.shine * (kBarShine * BarShine(v, dx, rad));
    });
}

} // namespace tarvolin::art
