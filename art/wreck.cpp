// The title picture's craft: a long hull with swept wings, broken in three along jagged seams,
// each piece tumbling away from the blast with molten edges, fire in the gaps and debris thrown
// out from the break.

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "art/title_parts.h"

namespace tarvolin::art::title {

namespace {

// The craft, nose along +x, about 220 pixels long.
QPainterPath CraftHull() {
    QPainterPath hull;
    const std::vector<QPointF> top = {{112, 0},   {86, -6},   {52, -13},  {20, -18},  {-8, -21},
                                      {-28, -22}, {-58, -23}, {-84, -22}, {-98, -18}, {-104, -10}};
    QPolygonF poly;
    for (const auto& p : top) poly << p;
    for (auto it = top.rbegin(); it != top.rend(); ++it) poly << QPointF(it->x(), -it->y());
    hull.addPolygon(poly);
    hull.closeSubpath();
    for (double side : {-1.0, 1.0}) {
        QPolygonF wing;
        wing << QPointF(18, 16 * side) << QPointF(-34, 64 * side) << QPointF(-62, 70 * side)
             << QPointF(-66, 62 * side) << QPointF(-46, 20 * side);
        QPainterPath w;
        w.addPolygon(wing);
        w.closeSubpath();
        hull = hull.united(w);
    }
    return hull.simplified();
}

// A jagged cut across the craft near x = x0; returns the polygon of everything with x > cut.
QPolygonF JaggedSide(Rng& rng, double x0, std::vector<QPointF>& cutLine) {
    cutLine.clear();
    for (double y = -90; y <= 90; y += 6) cutLine.push_back(QPointF(x0 + rng.Uni(-4.5, 4.5), y));
    QPolygonF poly;
    for (const auto& p : cutLine) poly << p;
    poly << QPointF(400, 90) << QPointF(400, -90);
    return poly;
}

// A piece's hull, lit from behind by the blast: a bright sliver on the side facing it, the rest
// in shadow shaded across the hull. Returns the shadowed body, where the details go.
QPainterPath PaintPieceBody(QPainter& p, const QPainterPath& shape, const QTransform& t) {
    const QPointF centre = shape.boundingRect().center();
    QPointF away = centre - kBoom;
    away /= std::hypot(away.x(), away.y());
    p.fillPath(shape, QColor(255, 170, 70));
    const QPainterPath body =
        QTransform::fromTranslate(away.x() * 1.8, away.y() * 1.8).map(shape).intersected(shape);
    QLinearGradient hullShade(t.map(QPointF(0, -60)), t.map(QPointF(0, 60)));
    hullShade.setColorAt(0, QColor(62, 64, 80));
    hullShade.setColorAt(0.45, QColor(30, 32, 42));
    hullShade.setColorAt(1, QColor(12, 12, 18));
    p.fillPath(body, hullShade);
    return body;
}

// Panel lines, the dorsal ridge, engine bells and a row of lit windows, drawn in the craft's own
// coordinates and kept inside the piece's body.
void PaintPieceDetails(QPainter& p, const QPainterPath& body, const QTransform& t, double s) {
    p.save();
    p.setClipPath(body);
    p.setTransform(t * QTransform::fromScale(s, s));
    p.setPen(QPen(QColor(8, 8, 12, 170), 0.9));
    p.drawLine(QPointF(-110, -11), QPointF(100, -4));
    p.drawLine(QPointF(-110, 11), QPointF(100, 4));
    for (double x : {-78.0, -52.0, -14.0, 24.0, 66.0}) {
        p.drawLine(QPointF(x, -24), QPointF(x + 3, -11));
        p.drawLine(QPointF(x + 6, 11), QPointF(x + 9, 24));
    }
    p.drawLine(QPointF(-46, 34), QPointF(8, 26));
    p.drawLine(QPointF(-46, -34), QPointF(8, -26));
    p.drawLine(QPointF(-54, 52), QPointF(-20, 46));
    p.drawLine(QPointF(-54, -52), QPointF(-20, -46));
    p.setPen(Qt::NoPen);
    // The dorsal ridge and its bridge catch a little light.
    QLinearGradient ridge(QPointF(0, -8), QPointF(0, 8));
    ridge.setColorAt(0, QColor(110, 116, 140));
    ridge.setColorAt(1, QColor(40, 42, 56));
    p.setBrush(ridge);
    p.drawRoundedRect(QRectF(-70, -4, 150, 8), 4, 4);
    p.drawRoundedRect(QRectF(-30, -8, 40, 16), 6, 6);
    // Engine bells at the stern.
    p.setBrush(QColor(20, 20, 28));
    p.drawRoundedRect(QRectF(-110, -16, 12, 10), 2, 2);
    p.drawRoundedRect(QRectF(-110, 6, 12, 10), 2, 2);
    p.setBrush(QColor(255, 215, 120));
    for (double x = -88; x < 95; x += 7.5) {
        if (int(x) % 3 == 0) continue;
        p.drawRect(QRectF(x, -2.6, 2.6, 1.4));
    }
    p.restore();
}

// Molten edges along the seams a piece was torn from: a red-hot band, an orange one and a
// near-white core, kept inside the piece.
void PaintSeams(QPainter& g, const QPainterPath& shape, const QTransform& t, const Wreck& w) {
    g.save();
    g.setClipPath(shape);
    for (const auto* cut : {&w.front, &w.rear}) {
        QPainterPath seam;
        seam.moveTo(t.map((*cut)[0]));
        for (const auto& q : *cut) seam.lineTo(t.map(q));
        g.setPen(QPen(QColor(230, 70, 10), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(seam);
        g.setPen(QPen(QColor(255, 170, 70), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(seam);
        g.setPen(QPen(QColor(255, 235, 180), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(seam);
    }
    g.restore();
}

} // namespace

Wreck BreakCraft(Rng& rng) {
    Wreck w;
    w.hull = CraftHull();
    const QPolygonF noseSide = JaggedSide(rng, 36, w.front); // nose side of the front seam
    const QPolygonF midSide = JaggedSide(rng, -40, w.rear);  // nose side of the rear seam
    QPainterPath regionA, regionB;
    regionA.addPolygon(noseSide);
    regionB.addPolygon(midSide);
    w.pieces = {
        {w.hull.intersected(regionA), QTransform().translate(30, -12).rotate(-13)},
        {w.hull.intersected(regionB).subtracted(regionA), QTransform().rotate(4)},
        {w.hull.subtracted(regionB), QTransform().translate(-26, 16).rotate(15)},
    };
    // Place the craft up and left of the blast, nose towards the upper left, fleeing.
    w.place = QTransform().translate(238, 170).rotate(200).scale(0.92, 0.92);
    return w;
}

void PaintWreck(Canvas& c, const Wreck& w) {
    const double s = c.scale;
    QImage craft = BlankLayer(c);
    QImage seamGlow = BlankLayer(c);
    {
        QPainter p(&craft);
        BeginLogical(p, s);
        QPainter g(&seamGlow);
        BeginLogical(g, s);
        for (const Piece& piece : w.pieces) {
            const QTransform t = piece.local * w.place;
            const QPainterPath shape = t.map(piece.path);
            const QPainterPath body = PaintPieceBody(p, shape, t);
            PaintPieceDetails(p, body, t, s);
            PaintSeams(g, shape, t, w);
        }
    }
    c.Composite(craft, false);
    // The seams glow: drawn sharp, then once more blurred and added as light.
    QImage seamSoft = seamGlow;
    BlurImage(seamSoft, int(std::lround(2 * s)));
    c.Composite(seamGlow, false);
    c.Composite(seamSoft, true);
}

void BurstFromGaps(Canvas& c, Rng& rng, const Wreck& w) {
    for (size_t seam = 0; seam < 2; ++seam) {
        const auto& cut = seam == 0 ? w.front : w.rear;
        // The two pieces either side of this seam; the fire shows halfway between them.
        const QTransform t0 = w.pieces[seam].local * w.place;
        const QTransform t1 = w.pieces[seam + 1].local * w.place;
        for (size_t i = 1; i + 1 < cut.size(); i += 2) {
            if (!w.hull.contains(cut[i])) continue;
            const QPointF q = (t0.map(cut[i]) + t1.map(cut[i])) / 2;
            c.AddGlow(q.x(), q.y(), rng.Uni(5, 10), Rgb{0.9, 0.35, 0.05} * rng.Uni(0.25, 0.5));
            c.AddGlow(q.x(), q.y(), rng.Uni(1.5, 3), Rgb{1.0, 0.85, 0.5} * rng.Uni(0.3, 0.7));
        }
    }
}

void ThrowDebris(Canvas& c, Rng& rng, const Wreck& w) {
    const QPointF boom = kBoom;
    QImage debris = BlankLayer(c);
    {
        QPainter p(&debris);
        BeginLogical(p, c.scale);
        const QPointF breakPt = w.place.map(QPointF(0, 0));
        for (int i = 0; i < 46; ++i) {
            const double ang = rng.Uni(0, 2 * kPi);
            const double dist = 30 + std::pow(rng.Uni(), 1.4) * 170;
            QPointF at = breakPt + QPointF(std::cos(ang) * dist, std::sin(ang) * dist * 0.8);
            // Keep the credit text's backdrop clean.
            if (at.x() > 330 && at.y() > 240 && at.y() < 350) continue;
            const double size = rng.Uni(1.5, 5.5) * (1.0 - dist / 260.0) + 1.0;
            QPolygonF shard;
            const int corners = 3 + rng.Below(3);
            for (int k = 0; k < corners; ++k) {
                const double a = 2 * kPi * k / corners + rng.Uni(-0.4, 0.4);
                const double rr = size * rng.Uni(0.5, 1.2);
                shard << at + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            }
            // Lit on the edge that faces the blast.
            const QPointF toBoom =
                (boom - at) / std::hypot(boom.x() - at.x(), boom.y() - at.y()) * size;
            QLinearGradient lit(at + toBoom, at - toBoom);
            lit.setColorAt(0, QColor(200, 110, 50));
            lit.setColorAt(0.5, QColor(40, 36, 44));
            lit.setColorAt(1, QColor(14, 14, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(lit);
            p.drawPolygon(shard);
        }
    }
    c.Composite(debris, false);
}

} // namespace tarvolin::art::title
