// The icon's layout and colours, in its 64 x 64 logical pixels, shared by the painted icons and
// the scalable one so they cannot drift apart.

#pragma once

#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>

#include "art/canvas.h"
#include "art/solids.h"

namespace tarvolin::art::icon {

inline constexpr double kSize = 64;

// A dark rounded tile, lighter at the top.
inline constexpr QRectF kTile(1.5, 1.5, 61, 61);
inline constexpr double kCorner = 12;
inline const QColor kTileTop(18, 24, 58), kTileBottom(4, 5, 16);
inline const QColor kTileEdge(90, 110, 190, 150);

// Soft glows inside the tile: blue where the ball flies, orange above the paddle. Each fades to
// nothing at its radius.
struct TileGlow {
    QPointF at;
    double radius;
    QColor colour;
};
inline const TileGlow kSkyGlow{{46, 17}, 26, QColor(60, 110, 255, 90)};
inline const TileGlow kHeatGlow{{27, 56}, 30, QColor(255, 90, 20, 80)};

// A few distant stars, scattered from a fixed seed.
inline const QColor kStarColour(200, 215, 255);
struct Star {
    QPointF at;
    double radius;
    int alpha;
};
std::vector<Star> Stars();

// The ball's flight: a tapering trail from the launch point to the ball, with after-images.
inline constexpr QPointF kLaunch(26, 47), kTrailEnd(44.5, 20.5);
inline constexpr double kTrailHalfWidth = 6.5;
inline const QColor kTrailStart(80, 150, 255, 0), kTrailFinish(120, 190, 255, 120);
struct Ghost {
    QPointF at;
    double radius;
    int alpha; // at the centre; each fades out to its rim
};
inline const QColor kGhostCentre(150, 200, 255), kGhostRim(90, 150, 255, 0);
std::vector<Ghost> Ghosts();

// The hot paddle: red body, yellow core, with a warm glow around it.
inline constexpr double kPaddleX0 = 13, kPaddleX1 = 45, kPaddleY = 53, kPaddleRadius = 5.2;
inline const BarColours kPaddleColours{Rgb255(110, 6, 0), Rgb255(235, 45, 10), Rgb255(255, 225, 70),
                                       Rgb255(255, 250, 200)};
inline constexpr QPointF kPaddleGlowAt(29, 53);
inline constexpr double kPaddleGlowSigma = 7;
inline constexpr Rgb kPaddleGlow{0.35, 0.12, 0.0};

// A spark where the ball left the paddle: a small glow crossed by two short rays.
inline constexpr QPointF kSparkAt(26.5, 47.5);
inline constexpr double kSparkSigma = 1.4;
inline constexpr Rgb kSpark{0.9, 0.8, 0.4};
inline constexpr QPointF kRayAcross0(21.5, 47.5), kRayAcross1(31.5, 47.5);
inline constexpr QPointF kRayUp0(26.5, 44.0), kRayUp1(26.5, 49.0);
inline constexpr double kRaySigma = 0.35;
inline constexpr Rgb kRay{0.8, 0.7, 0.4};

// The ball, flying off up and to the right.
inline constexpr QPointF kBallAt(45.5, 19.5);
inline constexpr double kBallRadius = 8;
inline const Rgb kBallDeep = Rgb255(4, 12, 70), kBallBody = Rgb255(40, 115, 250),
                 kBallLight = Rgb255(160, 210, 255);

} // namespace tarvolin::art::icon
