// The title picture is drawn in two files: title.cpp paints the scene (space, planet, explosion,
// fighters and their fire) and wreck.cpp the craft breaking apart in front of the explosion.

#pragma once

#include <vector>

#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include "art/canvas.h"
#include "art/noise.h"

namespace tarvolin::art::title {

// The explosion's heart, in the picture's logical pixels.
inline constexpr QPointF kBoom(470, 292);

// One piece of the broken craft: its outline in the craft's own coordinates (nose along +x) and
// how it has tumbled away from where it was.
struct Piece {
    QPainterPath path;
    QTransform local;
};

// The craft broken in three along two jagged seams.
struct Wreck {
    QPainterPath hull;                // the whole craft, before the break
    std::vector<QPointF> front, rear; // the seams, in the craft's coordinates
    std::vector<Piece> pieces;        // nose, middle, stern
    QTransform place;                 // from the craft's coordinates into the picture
};

// Cuts the craft apart; the seams' jags come from rng.
Wreck BreakCraft(Rng& rng);

// The pieces with their rim light, panels and windows, and the molten edges of the seams.
void PaintWreck(Canvas& c, const Wreck& w);

// Fire bursting from the gaps between the pieces.
void BurstFromGaps(Canvas& c, Rng& rng, const Wreck& w);

// Dark shards with a hot edge, thrown out from the break.
void ThrowDebris(Canvas& c, Rng& rng, const Wreck& w);

} // namespace tarvolin::art::title
