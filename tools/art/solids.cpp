/*
 * Shades two solids straight into a Canvas through its over pass: each pixel's alpha comes from
 * coverage of a signed distance in logical pixels, and pixels left at zero alpha keep what was
 * there. drawSphere treats the ellipse as a unit sphere, rebuilds a normal per pixel and combines
 * diffuse, sheen, specular, bounce and rim terms from one fixed light. drawBar measures distance
 * to a horizontal segment, so the straight part shades the same in every column and the ends
 * become round caps.
 */
#include "solids.h"

#include <cmath>

namespace art {

void drawSphere(Canvas& c, double cx, double cy, double rx, double ry, Rgb deep, Rgb body,
                Rgb light) {
    // The light direction is not unit length; each dot product divides by ln instead of
    // normalising it here.
    const double lx = -0.48, ly = -0.62, lz = 0.62;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Half-vector between the unit light and the view along +z, normalised by hn in the dot
    // products below.
    const double hx = lx / ln, hy = ly / ln, hz = lz / ln + 1.0;
    const double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    c.over([&](double x, double y, Rgb& col, double& a) {
        const double nx = (x - cx) / rx, ny = (y - cy) / ry;
        const double rr = nx * nx + ny * ny;
        // Signed distance in logical pixels, negative inside: on the ellipse, rr is 1 and dist is
        // 0, giving half coverage.
        const double dist = (std::sqrt(rr) - 1.0) * std::min(rx, ry);
        a = coverage(dist, c.scale);
        if (a <= 0) return;
        // Pixels in the anti-aliased fringe have rr above 1; clamping gives them nz 0 instead of
        // the square root of a negative.
        const double nz = std::sqrt(std::max(0.0, 1.0 - std::min(rr, 1.0)));
        const double diff = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ln);
        // The same half-vector term raised to 60 gives the tight highlight and to 8 the broad
        // sheen below.
        const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn), 60.0);
        const double sheen = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn), 8.0);
        // Light bounced up from below catches the lower right rim.
        const double bounce = std::pow(1.0 - nz, 2.0) * clamp01(0.6 * ny + 0.5 * nx) * 0.55;
        // The outermost ring darkens so the ball keeps its edge on any background.
        const double rim = smoothstep(0.80, 1.0, std::sqrt(rr));
        col = mix(deep, body, std::pow(diff, 0.9));
        col = col + light * (0.35 * sheen) + Rgb{1, 1, 1} * (0.95 * specular) + light * bounce;
        col = mix(col, deep * 0.6, rim * 0.55);
    });
}

void drawBar(Canvas& c, double x0, double x1, double y, double rad, const BarColours& k) {
    c.over([&](double x, double py, Rgb& col, double& a) {
        // The nearest point on the axis; dx is 0 along the straight part and only grows beyond x0
        // or x1.
        const double qx = std::clamp(x, x0, x1);
        const double dx = x - qx, dy = py - y;
        const double dist = std::sqrt(dx * dx + dy * dy);
        a = coverage(dist - rad, c.scale);
        if (a <= 0) return;
        const double q = std::min(1.0, dist / rad); // 0 on the axis, 1 at the rim
        const double v = dy / rad;                  // -1 top, +1 bottom
        const double round = std::sqrt(std::max(0.0, 1.0 - q * q));
        col = mix(k.rim, k.body, std::pow(round, 0.7));
        const double core = std::exp(-std::pow(q / 0.42, 2.0));
        col = mix(col, k.core, core * 0.85);
        // The shine fades at the round ends so they read as caps.
        const double endFade = std::exp(-std::pow(dx / (rad * 0.6), 2.0));
        // The shine peaks at v of -0.55, a little above the axis, with a narrow width of 0.16
        // radius.
        const double shine = std::exp(-std::pow((v + 0.55) / 0.16, 2.0)) * endFade;
        col = col + k.shine * (0.45 * shine);
    });
}

} // namespace art
