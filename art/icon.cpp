// The program's icon: a hot paddle along the bottom of a dark tile and the ball flying off up and
// to the right, trailing after-images. The smallest size gets a plainer drawing that still reads
// at 16 pixels.

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "art/icon_layout.h"
#include "art/noise.h"
#include "art/pictures.h"
#include "art/solids.h"

namespace tarvolin::art {

namespace icon {

std::vector<Star> Stars() {
    Rng rng(640);
    std::vector<Star> out;
    for (int i = 0; i < 14; ++i) {
        const double x = rng.Uni(6, 58), y = rng.Uni(6, 40), r = rng.Uni(0.35, 0.7);
        out.push_back({QPointF(x, y), r, int(rng.Uni(60, 170))});
    }
    return out;
}

std::vector<Ghost> Ghosts() {
    std::vector<Ghost> out;
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 11.0;
        out.push_back({kLaunch + (kTrailEnd - kLaunch) * t, 1.2 + 5.4 * t, int(25 + 55 * t)});
    }
    return out;
}

} // namespace icon

namespace {

using namespace icon;

// The tile with its two glows, which stay inside it, and its thin light edge.
void PaintTile(QPainter& p, double edgeWidth, const QColor& edge) {
    QPainterPath tile;
    tile.addRoundedRect(kTile, kCorner, kCorner);
    QLinearGradient g(0, 0, 0, kSize);
    g.setColorAt(0, kTileTop);
    g.setColorAt(1, kTileBottom);
    p.fillPath(tile, g);
    p.setClipPath(tile);
    for (const TileGlow* glow : {&kSkyGlow, &kHeatGlow}) {
        QRadialGradient rg(glow->at, glow->radius);
        QColor clear = glow->colour;
        clear.setAlpha(0);
        rg.setColorAt(0, glow->colour);
        rg.setColorAt(1, clear);
        p.fillRect(QRectF(0, 0, kSize, kSize), rg);
    }
    p.setClipping(false);
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kTile, kCorner, kCorner);
}

// The trail: a wedge from the launch point widening to the ball, fading in towards it.
void PaintTrail(QPainter& p, QPointF from, QPointF to, double halfWidth, const QColor& start,
                const QColor& finish) {
    const QPointF dir = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF nrm(-dir.y(), dir.x());
    QPainterPath trail;
    trail.moveTo(from);
    trail.lineTo(to + nrm * halfWidth);
    trail.lineTo(to - nrm * halfWidth);
    trail.closeSubpath();
    QLinearGradient tg(from, to);
    tg.setColorAt(0, start);
    tg.setColorAt(1, finish);
    p.fillPath(trail, tg);
}

} // namespace

QImage DrawIcon(double s) {
    Canvas c(64, 64, s);
    {
        QImage layer = BlankLayer(c);
        QPainter p(&layer);
        BeginLogical(p, s);
        PaintTile(p, 1.0, kTileEdge);
        p.setPen(Qt::NoPen);
        for (const Star& star : Stars()) {
            QColor col = kStarColour;
            col.setAlpha(star.alpha);
            p.setBrush(col);
            p.drawEllipse(star.at, star.radius, star.radius);
        }
        PaintTrail(p, kLaunch, kTrailEnd, kTrailHalfWidth, kTrailStart, kTrailFinish);
        for (const Ghost& ghost : Ghosts()) {
            QRadialGradient g(ghost.at, ghost.radius);
            QColor centre = kGhostCentre;
            centre.setAlpha(ghost.alpha);
            g.setColorAt(0, centre);
            g.setColorAt(1, kGhostRim);
            p.setBrush(g);
            p.drawEllipse(ghost.at, ghost.radius, ghost.radius);
        }
        p.end();
        c.Composite(layer, false);
    }
    DrawBar(c, kPaddleX0, kPaddleX1, kPaddleY, kPaddleRadius, kPaddleColours);
    c.AddGlow(kPaddleGlowAt.x(), kPaddleGlowAt.y(), kPaddleGlowSigma, kPaddleGlow);
    c.AddGlow(kSparkAt.x(), kSparkAt.y(), kSparkSigma, kSpark);
    c.AddBeam(kRayAcross0, kRayAcross1, kRaySigma, kRay);
    c.AddBeam(kRayUp0, kRayUp1, kRaySigma, kRay);
    DrawSphere(c, kBallAt.x(), kBallAt.y(), kBallRadius, kBallRadius, kBallDeep, kBallBody,
               kBallLight);
    return c.ToImage(false);
}

QImage DrawSmallIcon(double s) {
    // At 16 pixels a logical pixel is a quarter of a device pixel: stars, after-images and the
    // spark would be specks, so they go; the ball grows and brightens, the paddle sits on whole
    // pixels and the tile's edge is drawn firmer.
    Canvas c(64, 64, s);
    const QPointF ball(44, 20);
    const double ballRadius = 12;
    {
        QImage layer = BlankLayer(c);
        QPainter p(&layer);
        BeginLogical(p, s);
        PaintTile(p, 2.0, QColor(110, 130, 210, 200));
        p.setPen(Qt::NoPen);
        PaintTrail(p, QPointF(28, 48), ball, ballRadius * 0.8, QColor(80, 150, 255, 0),
                   QColor(120, 190, 255, 150));
        p.end();
        c.Composite(layer, false);
    }
    DrawBar(c, 16, 40, 54, 6, kPaddleColours);
    c.AddGlow(kPaddleGlowAt.x(), kPaddleGlowAt.y(), kPaddleGlowSigma, kPaddleGlow);
    DrawSphere(c, ball.x(), ball.y(), ballRadius, ballRadius, kBallDeep, Rgb255(60, 140, 255),
               kBallLight);
    return c.ToImage(false);
}

} // namespace tarvolin::art
