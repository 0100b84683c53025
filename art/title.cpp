// The welcome window's title picture: a craft breaking apart in front of an explosion, below the
// lit limb of a banded planet, with two fighters firing at the wreck from the left. The credit
// text sits to the right of the blast, so that part is kept clear of debris.

#include <cmath>

#include <QPainter>
#include <QPolygonF>

#include "art/pictures.h"
#include "art/title_parts.h"

namespace tarvolin::art {

namespace {

using title::kBoom;

// The picture's size in logical pixels.
constexpr double kWidth = 720, kHeight = 569;

// The planet: its centre lies far above the picture, so only its limb crosses the top.
constexpr double kPlanetX = 300, kPlanetY = -760, kPlanetR = 858;

// Deep space with a violet nebula, and the planet's banded face with a great storm and thin air
// glowing along its edge.
void PaintSky(Canvas& c) {
    const double pcx = kPlanetX, pcy = kPlanetY, pr = kPlanetR;
    const Ramp bands{{{0.0, Rgb255(250, 236, 205)},
                      {0.18, Rgb255(236, 200, 150)},
                      {0.32, Rgb255(250, 228, 190)},
                      {0.47, Rgb255(212, 160, 112)},
                      {0.6, Rgb255(245, 222, 180)},
                      {0.78, Rgb255(226, 182, 130)},
                      {1.0, Rgb255(252, 238, 210)}}};
    c.Shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double n = Fbm(x / 150.0, y / 150.0, 41, 5);
        const double m = Fbm(x / 60.0 + 9, y / 60.0, 42, 4);
        const double neb = Smoothstep(0.42, 0.85, n);
        col = Rgb{0.008, 0.006, 0.02} + Rgb{0.10, 0.03, 0.16} * neb * (0.6 + 0.6 * m) +
              Rgb{0.02, 0.05, 0.14} * Smoothstep(0.5, 0.9, m) * 0.6;
        // The planet.
        const double dx = x - pcx, dy = y - pcy;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double edge = d - pr;
        if (edge < 30) {
            const double cov = Coverage(edge, c.scale);
            const double nx = dx / pr, ny = dy / pr;
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
            // Latitude bands, bent by turbulence.
            const double lat = ny + 0.010 * (Fbm(x / 110.0, y / 22.0, 43, 4) - 0.5) +
                               0.003 * std::sin(x / 41.0 + y / 9.0);
            Rgb surf = bands.At(std::fmod(std::abs(lat) * 7.0, 1.0));
            surf = surf * (0.95 + 0.08 * Fbm(x / 30.0, y / 8.0, 44, 3));
            // A great storm in one of the bands.
            const double sx = (x - 150.0) / 34.0, sy = (y - 58.0) / 11.0;
            const double storm = std::exp(-(sx * sx + sy * sy));
            surf = Mix(surf, Rgb255(222, 140, 96), 0.55 * storm);
            const double lit = 0.78 + 0.22 * std::pow(nz, 0.35);
            surf = surf * lit;
            // Thin blue-white air at the limb.
            const double air = std::exp(-std::max(0.0, -edge) / 7.0);
            surf = Mix(surf, Rgb{0.85, 0.93, 1.0}, 0.45 * air);
            col = Mix(col, surf, cov);
            const double halo = std::exp(-std::max(0.0, edge) / 9.0) * (edge > -1 ? 1.0 : 0.0);
            col = col + Rgb{0.35, 0.55, 0.9} * (0.45 * halo * (1.0 - cov));
        }
    });
}

// Stars behind everything (the planet covers the ones that fall on it).
void ScatterStars(Canvas& c, Rng& rng) {
    const double pcx = kPlanetX, pcy = kPlanetY, pr = kPlanetR;
    for (int i = 0; i < 700; ++i) {
        const double x = rng.Uni(0, kWidth), y = rng.Uni(0, kHeight);
        const double dx = x - pcx, dy = y - pcy;
        if (dx * dx + dy * dy < (pr + 4) * (pr + 4)) continue;
        const double m = std::pow(rng.Uni(), 3.0);
        c.AddGlow(x, y, 0.45 + 0.3 * m, Rgb{0.85, 0.9, 1.0} * (0.15 + 0.7 * m));
    }
}

// Heat from cold to white hot, shared by the fireball and its shock wave.
const Ramp& FireRamp() {
    static const Ramp fire{{{0.0, {0.0, 0.0, 0.0}},
                            {0.14, {0.35, 0.03, 0.01}},
                            {0.30, {0.85, 0.18, 0.02}},
                            {0.48, {1.0, 0.48, 0.06}},
                            {0.66, {1.0, 0.74, 0.25}},
                            {0.84, {1.0, 0.92, 0.62}},
                            {1.0, {1.0, 1.0, 0.92}}}};
    return fire;
}

// The fireball: turbulent heat mapped through the fire ramp.
void PaintFireball(Canvas& c) {
    const Ramp& fire = FireRamp();
    const QPointF boom = kBoom;
    c.Over([&](double x, double y, Rgb& col, double& a) {
        const double dx = x - boom.x(), dy = y - boom.y();
        const double r = std::sqrt(dx * dx + dy * dy) / 215.0;
        if (r > 1.6) return;
        const double ang = std::atan2(dy, dx);
        const double turb = Fbm(x / 46.0, y / 46.0, 45, 5);
        // Noise sampled on a circle, so the flames have no seam where the angle wraps.
        const double tongues =
            Fbm(std::cos(ang) * 2.2 + r * 1.8, std::sin(ang) * 2.2 - r * 1.8, 46, 4);
        // Billows: fine turbulence that matters most inside the fireball.
        const double billow = Fbm(x / 17.0, y / 17.0, 48, 4);
        const double heat = 1.0 - std::pow(r, 1.35) + 0.5 * (turb - 0.5) + 0.32 * (tongues - 0.5) +
                            0.3 * (billow - 0.5) * Clamp01(1.2 - r);
        if (heat <= 0.0) return;
        col = fire.At(Clamp01(heat));
        a = Smoothstep(0.0, 0.2, heat);
    });
}

// The blast's shock wave: a flat ring of glowing gas, thicker on its near (lower) side.
void PaintShockWave(Canvas& c) {
    const Ramp& fire = FireRamp();
    const QPointF boom = kBoom;
    c.Over([&](double x, double y, Rgb& col, double& a) {
        const double dx = x - boom.x(), dy = y - boom.y();
        const double tilt = -0.05;
        const double u = (dx * std::cos(tilt) - dy * std::sin(tilt)) / 520.0;
        const double v = (dx * std::sin(tilt) + dy * std::cos(tilt)) / 114.0;
        const double e = std::sqrt(u * u + v * v);
        const double nearSide = Clamp01(v / std::max(e, 1e-6));
        const double thick = 0.045 + 0.16 * nearSide * nearSide;
        const double wisps = Fbm(x / 22.0, y / 9.0, 47, 4);
        const double d = (e - 1.0) / thick;
        const double k = std::exp(-d * d) * (0.55 + 0.7 * wisps);
        if (k < 0.01) return;
        col = fire.At(0.45 + 0.45 * Clamp01(k));
        a = Clamp01(k * 1.1);
    });
}

// The explosion: fireball and shock wave over a wide glow, then sparks and hot debris streaking
// out of the blast.
void PaintExplosion(Canvas& c, Rng& rng) {
    PaintFireball(c);
    PaintShockWave(c);
    c.AddGlow(kBoom.x(), kBoom.y(), 120, Rgb{0.30, 0.09, 0.01});
    c.AddGlow(kBoom.x(), kBoom.y(), 38, Rgb{0.35, 0.30, 0.20});
    for (int i = 0; i < 70; ++i) {
        const double ang = rng.Uni(0, 2 * kPi);
        const double r0 = rng.Uni(120, 230), r1 = r0 + rng.Uni(12, 45);
        const QPointF d(std::cos(ang), std::sin(ang));
        c.AddBeam(kBoom + d * r0, kBoom + d * r1, rng.Uni(0.5, 0.9),
                  Rgb{1.0, 0.62, 0.22} * rng.Uni(0.25, 0.7), 0.0, 1.0);
    }
}

// A laser bolt from a to b: a wide orange glow, a narrower one and a hot core; k its strength.
void FireLaser(Canvas& c, QPointF a, QPointF b, double k) {
    const Rgb laserGlow{1.0, 0.42, 0.06}, laserCore{1.0, 0.86, 0.55};
    c.AddBeam(a, b, 3.6, laserGlow * (0.22 * k));
    c.AddBeam(a, b, 1.2, laserGlow * (0.55 * k));
    c.AddBeam(a, b, 0.55, laserCore * (0.9 * k));
}

// Two fighters on the left, each firing at the wreck: where they are, which way they point
// (degrees) and how big they are.
struct Fighter {
    QPointF at;
    double angle, size;
};
constexpr Fighter kFighters[] = {{{62, 268}, -22, 1.15}, {{130, 330}, -30, 0.8}};

// The fighters' dark arrowhead hulls, edged by the blast's light, and their blue engines.
void PaintFighters(Canvas& c) {
    QImage layer = BlankLayer(c);
    {
        QPainter p(&layer);
        BeginLogical(p, c.scale);
        QPolygonF ship;
        ship << QPointF(16, 0) << QPointF(2, -4) << QPointF(-6, -13) << QPointF(-10, -13)
             << QPointF(-7, -4) << QPointF(-11, -3) << QPointF(-11, 3) << QPointF(-7, 4)
             << QPointF(-10, 13) << QPointF(-6, 13) << QPointF(2, 4);
        for (const Fighter& f : kFighters) {
            const QTransform t =
                QTransform().translate(f.at.x(), f.at.y()).rotate(f.angle).scale(f.size, f.size);
            p.setPen(QPen(QColor(255, 160, 90), 0.8));
            p.setBrush(QColor(40, 44, 60));
            p.drawPolygon(t.map(ship));
        }
    }
    c.Composite(layer, false);
    for (const Fighter& f : kFighters) {
        const QTransform t =
            QTransform().translate(f.at.x(), f.at.y()).rotate(f.angle).scale(f.size, f.size);
        const QPointF engine = t.map(QPointF(-12, 0));
        c.AddGlow(engine.x(), engine.y(), 2.5, Rgb{0.3, 0.6, 1.0} * 0.6);
        c.AddGlow(engine.x(), engine.y(), 1.0, Rgb{0.8, 0.9, 1.0} * 0.8);
    }
}

// Bolts in front of everything: short bright dashes from the fighters, a long beam raking the
// craft, stray fire on the right, and flashes where the bolts strike.
void PaintForegroundFire(Canvas& c) {
    FireLaser(c, QPointF(80, 262), QPointF(200, 214), 1.0);
    FireLaser(c, QPointF(148, 318), QPointF(230, 268), 0.9);
    FireLaser(c, QPointF(40, 40), QPointF(280, 160), 0.75);
    FireLaser(c, QPointF(600, 150), QPointF(700, 70), 0.7);
    FireLaser(c, QPointF(560, 470), QPointF(690, 400), 0.6);
    c.AddGlow(200, 214, 4, Rgb{1.0, 0.7, 0.3} * 0.8);
    c.AddGlow(230, 268, 3.5, Rgb{1.0, 0.7, 0.3} * 0.7);
}

// A gentle vignette pulls the eye to the middle.
void DarkenEdges(Canvas& c) {
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const double u = (x + 0.5) / c.scale / 597.0 - 0.5,
                         v = (y + 0.5) / c.scale / 417.0 - 0.5;
            const double k = 1.0 - 0.35 * Smoothstep(0.25, 0.85, u * u + v * v);
            float* p = c.At(x, y);
            p[0] *= float(k);
            p[1] *= float(k);
            p[2] *= float(k);
        }
    }
}

} // namespace

QImage DrawIntro(double s) {
    Canvas c(int(kWidth), int(kHeight), s);
    // One generator for the whole picture, drawn from in this order: stars, sparks, the seams'
    // jags, the fire in the gaps, then the debris.
    Rng rng(4004);
    PaintSky(c);
    ScatterStars(c, rng);
    PaintExplosion(c, rng);
    // Laser fire behind the craft.
    FireLaser(c, QPointF(-10, 250), QPointF(330, 120), 0.8);
    FireLaser(c, QPointF(0, 312), QPointF(245, 232), 1.0);
    const title::Wreck wreck = title::BreakCraft(rng);
    title::PaintWreck(c, wreck);
    title::BurstFromGaps(c, rng, wreck);
    title::ThrowDebris(c, rng, wreck);
    PaintFighters(c);
    PaintForegroundFire(c);
    DarkenEdges(c);
    return c.ToImage(true);
}

} // namespace tarvolin::art
