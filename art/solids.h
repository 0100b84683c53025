// Shaded solids shared by the sprites and the icon. Their lighting is exposed term by term, so
// the scalable icon can build its gradients from the same numbers the pictures are painted with.

#pragma once

#include "art/canvas.h"

namespace tarvolin::art {

// How a sphere lit from the upper left is lit at a point of its disc, (nx, ny) in radii from the
// centre (x to the right, y down).
struct SphereLight {
    double diffuse;  // light falling on the surface, 0 to 1
    double sheen;    // broad gloss around the highlight
    double specular; // the sharp highlight
    double bounce;   // light bounced up from below onto the lower right rim
    double rim;      // how far into the darkened outermost ring, 0 to 1
};
SphereLight LightSphere(double nx, double ny);

// Where the light falls straight on a sphere's disc (its brightest point) and where the sharp
// highlight sits, in radii from the centre.
QPointF SphereLitPoint();
QPointF SphereHighlight();

// A glossy sphere (an ellipse, for the ball's 20 x 21 cell) lit from the upper left.
void DrawSphere(Canvas& c, double cx, double cy, double rx, double ry, Rgb deep, Rgb body,
                Rgb light);

// A glowing bar with round ends from (x0, y) to (x1, y) of radius rad: dark at the rim, hot in
// the core, with a soft shine along its top.
struct BarColours {
    Rgb rim, body, core, shine;
};

// The bar's colour before its shine, q the distance from its axis in radii (0 on the axis, 1 at
// the rim).
Rgb BarBody(double q, const BarColours& k);
// The shine's strength at height v across the bar (-1 top, +1 bottom) and dx past its end: a
// gaussian band along kShineLine, kShineWidth radii wide, fading over kShineFade radii past the
// ends.
inline constexpr double kShineLine = -0.55, kShineWidth = 0.16, kShineFade = 0.6;
double BarShine(double v, double dx, double rad);
// The shine is added as light of this strength times BarShine.
inline constexpr double kBarShine = 0.45;

void DrawBar(Canvas& c, double x0, double x1, double y, double rad, const BarColours& k);

} // namespace tarvolin::art
