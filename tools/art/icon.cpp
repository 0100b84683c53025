// The program's icon: a hot paddle along the bottom of a dark tile and the ball flying off up and
// to the right, trailing after-images.

#include "noise.h"
#include "pictures.h"
#include "solids.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {

QImage drawIcon(double s) {
    Canvas c(64, 64, s);
    // Dark rounded tile with a faint blue glow where the ball flies.
    {
        QImage layer = blankLayer(c);
        QPainter p(&layer);
        beginLogical(p, s);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(1.5, 1.5, 61, 61), 12, 12);
        QLinearGradient g(0, 0, 0, 64);
        g.setColorAt(0, QColor(18, 24, 58));
        g.setColorAt(1, QColor(4, 5, 16));
        p.fillPath(tile, g);
        p.setClipPath(tile);
        QRadialGradient glow(QPointF(46, 17), 26);
        glow.setColorAt(0, QColor(60, 110, 255, 90));
        glow.setColorAt(1, QColor(60, 110, 255, 0));
        p.fillRect(QRectF(0, 0, 64, 64), glow);
        QRadialGradient under(QPointF(27, 56), 30);
        under.setColorAt(0, QColor(255, 90, 20, 80));
        under.setColorAt(1, QColor(255, 90, 20, 0));
        p.fillRect(QRectF(0, 0, 64, 64), under);
        p.setClipping(false);
        p.setPen(QPen(QColor(90, 110, 190, 150), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 12, 12);
        // A few distant stars.
        Rng rng(640);
        for (int i = 0; i < 14; ++i) {
            const double x = rng.uni(6, 58), y = rng.uni(6, 40), r = rng.uni(0.35, 0.7);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 215, 255, int(rng.uni(60, 170))));
            p.drawEllipse(QPointF(x, y), r, r);
        }
        // The ball's motion trail: a tapering streak from the paddle to the ball.
        const QPointF from(26, 47), to(44.5, 20.5);
        const QPointF dir = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF nrm(-dir.y(), dir.x());
        QPainterPath trail;
        trail.moveTo(from);
        trail.lineTo(to + nrm * 6.5);
        trail.lineTo(to - nrm * 6.5);
        trail.closeSubpath();
        QLinearGradient tg(from, to);
        tg.setColorAt(0, QColor(80, 150, 255, 0));
        tg.setColorAt(1, QColor(120, 190, 255, 120));
        p.fillPath(trail, tg);
        // Fading after-images of the ball along the trail.
        for (int i = 1; i <= 10; ++i) {
            const double t = i / 11.0;
            const QPointF pt = from + (to - from) * t;
            const double r = 1.2 + 5.4 * t;
            QRadialGradient ghost(pt, r);
            ghost.setColorAt(0, QColor(150, 200, 255, int(25 + 55 * t)));
            ghost.setColorAt(1, QColor(90, 150, 255, 0));
            p.setBrush(ghost);
            p.drawEllipse(pt, r, r);
        }
        p.end();
        c.composite(layer, false);
    }
    // The hot paddle: red body, yellow core.
    drawBar(c, 13.0, 45.0, 53.0, 5.2,
            {rgb255(110, 6, 0), rgb255(235, 45, 10), rgb255(255, 225, 70), rgb255(255, 250, 200)});
    c.addGlow(29, 53, 7, Rgb{0.35, 0.12, 0.0});
    // A spark where the ball left the paddle.
    c.addGlow(26.5, 47.5, 1.4, Rgb{0.9, 0.8, 0.4});
    c.addBeam(QPointF(21.5, 47.5), QPointF(31.5, 47.5), 0.35, Rgb{0.8, 0.7, 0.4});
    c.addBeam(QPointF(26.5, 44.0), QPointF(26.5, 49.0), 0.35, Rgb{0.8, 0.7, 0.4});
    drawSphere(c, 45.5, 19.5, 8.0, 8.0, rgb255(4, 12, 70), rgb255(40, 115, 250),
               rgb255(160, 210, 255));
    return c.toImage(false);
}

} // namespace art
