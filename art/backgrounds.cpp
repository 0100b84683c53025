// The three backgrounds of the playing field: a starfield, under water, and a deep blue field with
// a glow at its centre. They are opaque and 744 x 632 logical pixels, the field's size.

#include <cmath>
#include <vector>

#include <QPainter>
#include <QPainterPath>

#include "art/noise.h"
#include "art/pictures.h"

namespace tarvolin::art {

// ---------------------------------------------------------------------------------------------
// Background 1: a starfield

namespace {

// Scatters count stars over a w x h area, redShare of them red, the rest white to pale blue.
void ScatterStars(Canvas& c, Rng& rng, int count, double w, double h, double redShare,
                  double maxBright) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uni(0, w), y = rng.Uni(0, h);
        const double m = std::pow(rng.Uni(), 3.2); // most stars are faint
        const bool red = rng.Chance(redShare);
        const double tint = rng.Uni();
        Rgb col = red ? Rgb{1.0, 0.32 + 0.2 * tint, 0.25}
                      : Mix(Rgb{0.78, 0.86, 1.0}, Rgb{1.0, 0.97, 0.9}, tint);
        const double bright = maxBright * (0.18 + 0.82 * m);
        const double sigma = 0.42 + 0.35 * m;
        // Glow peak stays the same at both scales: the gaussian is spread over more pixels.
        c.AddGlow(x, y, sigma, col * bright);
    }
}

// A twinkling star: a soft halo and four thin rays.
void Twinkle(Canvas& c, double x, double y, double size, Rgb col) {
    c.AddGlow(x, y, 0.55, col * 1.0);
    c.AddGlow(x, y, 1.6 * size, col * 0.22);
    c.AddGlow(x, y, 4.0 * size, col * 0.05);
    const double len = 7.0 * size;
    for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        c.AddBeam(QPointF(x, y), QPointF(x, y) + d * len, 0.35, col * 0.55, 1.0, 0.0);
    }
    const double dlen = 3.0 * size;
    for (const QPointF d : {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(-1, -1)}) {
        c.AddBeam(QPointF(x, y), QPointF(x, y) + d * dlen * 0.7071, 0.3, col * 0.25, 1.0, 0.0);
    }
}

} // namespace

QImage DrawBack1(double s) {
    const double W = 744, H = 632;
    Canvas c(int(W), int(H), s);
    // Black sky with the faintest wash of colour, so it has depth but stays dark.
    c.Shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double n1 = Fbm(x / 180.0, y / 180.0, 11, 5);
        const double n2 = Fbm(x / 90.0 + 40, y / 90.0, 12, 4);
        const double cloud = Smoothstep(0.45, 0.85, n1) * 0.9;
        const double red = Smoothstep(0.5, 0.9, n2) * 0.6;
        col = Rgb{0.006, 0.006, 0.014} + Rgb{0.030, 0.018, 0.060} * cloud +
              Rgb{0.045, 0.008, 0.012} * red * cloud;
    });
    Rng rng(1001);
    ScatterStars(c, rng, 1300, W, H, 0.16, 0.85);
    // A few brighter stars that twinkle, white and red.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Uni(8, W - 8), y = rng.Uni(8, H - 8);
        const bool red = rng.Chance(0.35);
        const double size = rng.Uni(0.6, 1.25);
        const Rgb col = red ? Rgb{1.0, 0.38, 0.3} : Rgb{0.9, 0.94, 1.0};
        Twinkle(c, x, y, size, col * rng.Uni(0.55, 0.9));
    }
    return c.ToImage(true);
}

// ---------------------------------------------------------------------------------------------
// Background 2: under water

namespace {

struct Segment {
    QPointF a, b;
    double w;
};

// Grows one coral branch upward: a slightly wandering limb that forks into thinner limbs.
void GrowCoral(std::vector<Segment>& out, Rng& rng, QPointF p, double ang, double len, double w,
               int depth) {
    const int steps = 5;
    for (int i = 0; i < steps; ++i) {
        ang += rng.Uni(-0.22, 0.22);
        ang = Lerp(ang, -kPi / 2, 0.10); // corals reach for the light
        const QPointF q = p + QPointF(std::cos(ang), std::sin(ang)) * (len / steps);
        const double w1 = w * (1.0 - 0.03 * (i + 1));
        out.push_back({p, q, w1});
        p = q;
    }
    w *= 0.8;
    if (depth == 0 || w < 3.0) {
        return;
    }
    const int kids = rng.Chance(0.3) ? 3 : 2;
    const double spread = rng.Uni(0.45, 0.8);
    for (int k = 0; k < kids; ++k) {
        const double off = kids == 2 ? (k == 0 ? -spread : spread) : (k - 1) * spread * 1.1;
        GrowCoral(out, rng, p, ang + off + rng.Uni(-0.12, 0.12), len * rng.Uni(0.68, 0.86),
                  w * rng.Uni(0.78, 0.95), depth - 1);
    }
}

// A colony: several limbs fan out from one base and fork as they climb.
void GrowColony(std::vector<Segment>& out, Rng& rng, QPointF base, int limbs, double len, double w,
                int depth) {
    for (int k = 0; k < limbs; ++k) {
        const double t = limbs == 1 ? 0.5 : double(k) / (limbs - 1);
        const double ang = -kPi / 2 + Lerp(-0.95, 0.95, t) + rng.Uni(-0.15, 0.15);
        const QPointF foot = base + QPointF(Lerp(-w, w, t), 0);
        // The middle limbs stand tallest.
        const double reach = len * (0.75 + 0.35 * std::sin(kPi * t)) * rng.Uni(0.85, 1.1);
        GrowCoral(out, rng, foot, ang, reach, w * rng.Uni(0.8, 1.0), depth);
    }
}

void PaintCoral(QPainter& p, const std::vector<Segment>& segs, const QColor& col) {
    p.setBrush(Qt::NoBrush);
    for (const auto& s : segs) {
        p.setPen(QPen(col, s.w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(s.a, s.b);
    }
}

} // namespace

QImage DrawBack2(double s) {
    const double W = 744, H = 632;
    Canvas c(int(W), int(H), s);
    const Ramp water{{{0.0, {0.10, 0.40, 0.48}},
                      {0.12, {0.05, 0.25, 0.34}},
                      {0.45, {0.018, 0.10, 0.18}},
                      {1.0, {0.004, 0.025, 0.065}}}};
    const QPointF sun(300, -520); // the rays fan out from a point far above the surface
    c.Shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        col = water.At(y / H);
        // Slow swirls in the water.
        const double murk = Fbm(x / 140.0, y / 110.0, 21, 4) - 0.5;
        col = col * (1.0 + 0.35 * murk);
        // Shafts of light: bright streaks by angle from the sun, fading with depth.
        const double ang = std::atan2(x - sun.x(), y - sun.y());
        const double n = Fbm(ang * 26.0, 3.0, 22, 4);
        const double shafts = std::pow(Smoothstep(0.42, 0.82, n), 1.6);
        const double wobble = 0.75 + 0.25 * Fbm(ang * 60.0, y / 90.0, 23, 3);
        const double depthFade = std::exp(-y / 210.0);
        col = col + Rgb{0.30, 0.62, 0.62} * (0.42 * shafts * wobble * depthFade);
        // The rippling surface at the very top.
        const double ripple = Fbm(x / 26.0, y / 7.0, 24, 4);
        const double surface = std::exp(-y / 16.0) * Smoothstep(0.45, 0.8, ripple);
        col = col + Rgb{0.35, 0.7, 0.7} * (0.5 * surface);
    });
    // Drifting specks catch a little light.
    Rng rng(2002);
    for (int i = 0; i < 260; ++i) {
        const double x = rng.Uni(0, W), y = rng.Uni(0, H);
        const double b = rng.Uni(0.03, 0.16) * std::exp(-y / 500.0);
        c.AddGlow(x, y, rng.Uni(0.45, 0.9), Rgb{0.5, 0.85, 0.85} * b);
    }
    // Rising bubbles, mostly on the sides so the middle stays calm.
    for (int i = 0; i < 24; ++i) {
        const bool left = rng.Chance(0.5);
        const double x = left ? rng.Uni(20, 140) : rng.Uni(600, 725);
        const double y = rng.Uni(120, 600), r = rng.Uni(0.8, 2.4);
        c.AddGlow(x - r * 0.35, y - r * 0.35, r * 0.35, Rgb{0.35, 0.6, 0.6} * 0.3);
        c.AddGlow(x, y, r, Rgb{0.05, 0.15, 0.18} * 0.5);
    }

    // Corals: hazy ones far back, then the dark silhouettes in front.
    QImage far = BlankLayer(c), near = BlankLayer(c);
    {
        QPainter p(&far);
        BeginLogical(p, s);
        Rng cr(2003);
        const QColor hazy(14, 52, 68);
        for (double x : {95.0, 420.0, 680.0}) {
            std::vector<Segment> segs;
            GrowColony(segs, cr, QPointF(x, H - 20), 4, 34, 7, 3);
            PaintCoral(p, segs, hazy);
        }
        // The far sea floor.
        QPainterPath floor;
        floor.moveTo(0, H);
        for (double x = 0; x <= W; x += 8) floor.lineTo(x, H - 32 - 14 * Fbm(x / 60.0, 1.0, 25, 3));
        floor.lineTo(W, H);
        floor.closeSubpath();
        p.fillPath(floor, hazy);
    }
    BlurImage(far, int(std::lround(1.5 * s)));
    c.Composite(far, false);
    {
        QPainter p(&near);
        BeginLogical(p, s);
        Rng cr(2004);
        const QColor dark(2, 12, 18);
        struct Colony {
            double x;
            int limbs;
            double len, w;
            int depth;
        };
        for (const Colony& co :
             {Colony{210, 5, 62, 15, 3}, Colony{570, 4, 50, 12, 3}, Colony{30, 3, 38, 10, 2},
              Colony{728, 3, 32, 9, 2}, Colony{385, 3, 24, 8, 2}}) {
            std::vector<Segment> segs;
            GrowColony(segs, cr, QPointF(co.x, H - 6), co.limbs, co.len, co.w, co.depth);
            PaintCoral(p, segs, dark);
        }
        QPainterPath floor;
        floor.moveTo(0, H);
        for (double x = 0; x <= W; x += 6) floor.lineTo(x, H - 10 - 12 * Fbm(x / 45.0, 5.0, 26, 3));
        floor.lineTo(W, H);
        floor.closeSubpath();
        p.fillPath(floor, dark);
    }
    // A thin cool rim where the light from above brushes the coral's upper edges.
    {
        QImage rim = near;
        QPainter p(&rim);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(rim.rect(), QColor(40, 120, 130));
        p.end();
        QImage shifted = BlankLayer(c);
        QPainter q(&shifted);
        q.drawImage(QPointF(0, -1.0 * s), rim);
        q.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        q.drawImage(QPointF(0, 0), near);
        q.end();
        c.Composite(near, false);
        c.Composite(shifted, false);
    }
    return c.ToImage(true);
}

// ---------------------------------------------------------------------------------------------
// Background 3: a deep blue field with a glow at its centre

QImage DrawBack3(double s) {
    const double W = 744, H = 632;
    Canvas c(int(W), int(H), s);
    const double cx = W / 2, cy = H / 2;
    c.Shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double dx = x - cx, dy = y - cy;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double ang = std::atan2(dy, dx);
        // Soft clouds give the field a little life.
        const double cloud = Fbm(x / 120.0, y / 120.0, 31, 5);
        const double swirl =
            Fbm(std::cos(ang + r / 160.0) * 1.5 + r / 70.0, std::sin(ang + r / 160.0) * 1.5, 32, 4);
        col = Mix(Rgb{0.004, 0.010, 0.060}, Rgb{0.015, 0.040, 0.170}, Smoothstep(0.3, 0.8, cloud));
        const double halo = 0.55 * std::exp(-std::pow(r / 170.0, 1.4)) +
                            0.18 * std::exp(-r / 330.0) * (0.6 + 0.8 * swirl);
        const double core = std::exp(-std::pow(r / 42.0, 2.0));
        const double heart = std::exp(-std::pow(r / 12.0, 2.0));
        col = col + Rgb{0.10, 0.30, 0.95} * halo + Rgb{0.25, 0.50, 1.0} * (0.75 * core) +
              Rgb{0.6, 0.75, 1.0} * (0.55 * heart);
        // Faint rings ripple out from the glow.
        const double ring = 0.5 + 0.5 * std::cos(r / 9.0 - 0.6 * swirl * kPi);
        col = col * (1.0 + 0.06 * ring * std::exp(-r / 260.0));
    });
    Rng rng(3003);
    ScatterStars(c, rng, 380, W, H, 0.0, 0.35);
    return c.ToImage(true);
}

} // namespace tarvolin::art
