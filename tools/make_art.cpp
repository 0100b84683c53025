// Draws every picture of the game and writes them as PNG files into the folder given on the
// command line:  tarvolin-make-art OUTDIR
//
// Each picture is drawn by one function in logical pixels (the size the game uses) with a scale
// factor, so the "@2x" files are drawn at double resolution rather than enlarged. Everything random
// comes from fixed seeds and is laid out in logical pixels before any pixel is touched, so both
// sizes show the same stars, corals and debris, and every run writes the same files.

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Small maths helpers

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
Rgb mix(Rgb a, Rgb b, double t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}
Rgb rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

// A colour ramp: stops at increasing positions, linear in between.
struct Ramp {
    std::vector<std::pair<double, Rgb>> stops;
    Rgb at(double t) const {
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                const auto& [p0, c0] = stops[i - 1];
                const auto& [p1, c1] = stops[i];
                return mix(c0, c1, (t - p0) / (p1 - p0));
            }
        }
        return stops.back().second;
    }
};

// Bright values roll off gently instead of clipping flat, so glows keep their shape.
double softClip(double v) {
    if (v < 0.8) return std::max(0.0, v);
    return 0.8 + 0.2 * (1.0 - std::exp(-(v - 0.8) / 0.2));
}

// ---------------------------------------------------------------------------------------------
// Randomness. The generator's raw output is fixed by the standard; the conversion to reals is ours,
// so the pictures do not depend on a library's distribution code.

struct Rng {
    std::mt19937 gen;
    explicit Rng(uint32_t seed) : gen(seed) {}
    double uni() { return gen() / 4294967296.0; }
    double uni(double a, double b) { return a + (b - a) * uni(); }
    int below(int n) { return int(uni() * n); }
    bool chance(double p) { return uni() < p; }
};

// Hash-based lattice noise, evaluated in logical pixels so both scales see the same pattern.
uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
double hash01(int32_t x, int32_t y, uint32_t seed) {
    return hash3(x, y, seed) / 4294967296.0;
}

double valueNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = int32_t(fx), iy = int32_t(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

// Fractal noise in [0, 1].
double fbm(double x, double y, uint32_t seed, int octaves = 5) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
    }
    return sum / norm;
}

// ---------------------------------------------------------------------------------------------
// A floating-point picture (premultiplied RGBA) for glows that add up, with helpers that take
// logical coordinates and a scale.

struct Canvas {
    int w, h;     // device pixels
    double scale; // device pixels per logical pixel
    std::vector<float> px;

    Canvas(int logicalW, int logicalH, double s)
        : w(int(std::lround(logicalW * s))), h(int(std::lround(logicalH * s))), scale(s),
          px(size_t(w) * size_t(h) * 4, 0.0f) {}

    float* at(int x, int y) { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }

    // Calls f(x, y) with the logical coordinates of every device pixel's centre; f returns the
    // colour and alpha that replace the pixel (premultiplied by the function, not by f).
    void shade(const std::function<void(double, double, Rgb&, double&)>& f) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgb c;
                double a = 1.0;
                f((x + 0.5) / scale, (y + 0.5) / scale, c, a);
                float* p = at(x, y);
                p[0] = float(c.r * a);
                p[1] = float(c.g * a);
                p[2] = float(c.b * a);
                p[3] = float(a);
            }
        }
    }

    // Like shade, but f's colour is laid over what is there with its alpha.
    void over(const std::function<void(double, double, Rgb&, double&)>& f) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgb c;
                double a = 0.0;
                f((x + 0.5) / scale, (y + 0.5) / scale, c, a);
                if (a <= 0) continue;
                float* p = at(x, y);
                const auto k = float(1.0 - a);
                p[0] = float(c.r * a) + p[0] * k;
                p[1] = float(c.g * a) + p[1] * k;
                p[2] = float(c.b * a) + p[2] * k;
                p[3] = float(a) + p[3] * k;
            }
        }
    }

    void addPixel(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        float* p = at(x, y);
        p[0] += float(c.r);
        p[1] += float(c.g);
        p[2] += float(c.b);
    }

    // Adds a round gaussian glow; sigma in logical pixels.
    void addGlow(double lx, double ly, double sigma, Rgb c) {
        const double cx = lx * scale, cy = ly * scale, sd = sigma * scale;
        const int r = int(std::ceil(sd * 3.2));
        const int x0 = int(std::floor(cx)) - r, y0 = int(std::floor(cy)) - r;
        for (int y = y0; y <= y0 + 2 * r + 1; ++y) {
            for (int x = x0; x <= x0 + 2 * r + 1; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double k = std::exp(-(dx * dx + dy * dy) / (2 * sd * sd));
                if (k > 1e-4) addPixel(x, y, c * k);
            }
        }
    }

    // Adds a glowing line from a to b; sigma in logical pixels, fade0/fade1 the strength at the
    // ends.
    void addBeam(QPointF a, QPointF b, double sigma, Rgb c, double fade0 = 1.0,
                 double fade1 = 1.0) {
        const QPointF da = a * scale, db = b * scale;
        const double sd = sigma * scale;
        const double pad = sd * 3.2 + 1;
        const int x0 = std::max(0, int(std::floor(std::min(da.x(), db.x()) - pad)));
        const int x1 = std::min(w - 1, int(std::ceil(std::max(da.x(), db.x()) + pad)));
        const int y0 = std::max(0, int(std::floor(std::min(da.y(), db.y()) - pad)));
        const int y1 = std::min(h - 1, int(std::ceil(std::max(da.y(), db.y()) + pad)));
        const double vx = db.x() - da.x(), vy = db.y() - da.y();
        const double len2 = std::max(1e-9, vx * vx + vy * vy);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double px0 = x + 0.5 - da.x(), py0 = y + 0.5 - da.y();
                const double t = clamp01((px0 * vx + py0 * vy) / len2);
                const double dx = px0 - t * vx, dy = py0 - t * vy;
                const double k = std::exp(-(dx * dx + dy * dy) / (2 * sd * sd));
                if (k > 1e-4) addPixel(x, y, c * (k * lerp(fade0, fade1, t)));
            }
        }
    }

    // Lays a QPainter-drawn layer (same device size) over the canvas, or adds it as light.
    void composite(const QImage& layer, bool additive) {
        const QImage src = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb v = line[x];
                const float a = qAlpha(v) / 255.0f;
                if (a <= 0.0f && !additive) continue;
                float* p = at(x, y);
                const float k = additive ? 1.0f : 1.0f - a;
                p[0] = qRed(v) / 255.0f + p[0] * k;
                p[1] = qGreen(v) / 255.0f + p[1] * k;
                p[2] = qBlue(v) / 255.0f + p[2] * k;
                if (!additive) p[3] = a + p[3] * k;
            }
        }
    }

    // Turns the canvas into an image; opaque pictures lose their alpha channel.
    QImage toImage(bool opaque) const {
        QImage img(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const float* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                const double a = opaque ? 1.0 : clamp01(p[3]);
                auto channel = [&](float v) {
                    const double c = a > 1e-6 ? v / a : 0.0;
                    return int(std::lround(clamp01(opaque ? softClip(c) : c) * 255.0));
                };
                line[x] =
                    qRgba(channel(p[0]), channel(p[1]), channel(p[2]), int(std::lround(a * 255.0)));
            }
        }
        return img;
    }
};

// A transparent QImage of the canvas' device size with a painter already set to logical units.
QImage blankLayer(const Canvas& c) {
    QImage img(c.w, c.h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}
void beginLogical(QPainter& p, double scale) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(scale, scale);
}

// Three box blurs approximate a gaussian; radius in device pixels. Used on glow layers.
void blurImage(QImage& img, int radius) {
    if (radius < 1) return;
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width(), h = img.height();
    std::vector<int> buf(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int* p = &buf[(size_t(y) * w + x) * 4];
            p[0] = qRed(line[x]);
            p[1] = qGreen(line[x]);
            p[2] = qBlue(line[x]);
            p[3] = qAlpha(line[x]);
        }
    }
    std::vector<int> tmp(buf.size());
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto idx = [&](int i) {
                const int c = std::clamp(i, 0, n - 1);
                return horizontal ? (size_t(l) * w + c) * 4 : (size_t(c) * w + l) * 4;
            };
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int i = -radius; i <= radius; ++i) sum += buf[idx(i) + ch];
                for (int i = 0; i < n; ++i) {
                    tmp[idx(i) + ch] = sum / (2 * radius + 1);
                    sum += buf[idx(i + radius + 1) + ch] - buf[idx(i - radius) + ch];
                }
            }
        }
        buf.swap(tmp);
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int* p = &buf[(size_t(y) * w + x) * 4];
            const int a = std::clamp(p[3], 0, 255);
            line[x] = qRgba(std::min(p[0], a), std::min(p[1], a), std::min(p[2], a), a);
        }
    }
}

// Anti-aliased coverage of a shape from its signed distance in logical pixels.
double coverage(double signedDist, double scale) {
    return clamp01(0.5 - signedDist * scale);
}

// ---------------------------------------------------------------------------------------------
// Shaded solids shared by the sprites and the icon

// A glossy sphere (an ellipse, for the ball's 20 x 21 cell) lit from the upper left.
void drawSphere(Canvas& c, double cx, double cy, double rx, double ry, Rgb deep, Rgb body,
                Rgb light) {
    const double lx = -0.48, ly = -0.62, lz = 0.62;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double hx = lx / ln, hy = ly / ln, hz = lz / ln + 1.0;
    const double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    c.over([&](double x, double y, Rgb& col, double& a) {
        const double nx = (x - cx) / rx, ny = (y - cy) / ry;
        const double rr = nx * nx + ny * ny;
        const double dist = (std::sqrt(rr) - 1.0) * std::min(rx, ry);
        a = coverage(dist, c.scale);
        if (a <= 0) return;
        const double nz = std::sqrt(std::max(0.0, 1.0 - std::min(rr, 1.0)));
        const double diff = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ln);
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

// A glowing bar with round ends from (x0, y) to (x1, y) of radius rad: dark at the rim, hot in
// the core, with a soft shine along its top.
struct BarColours {
    Rgb rim, body, core, shine;
};
void drawBar(Canvas& c, double x0, double x1, double y, double rad, const BarColours& k) {
    c.over([&](double x, double py, Rgb& col, double& a) {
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
        const double shine = std::exp(-std::pow((v + 0.55) / 0.16, 2.0)) * endFade;
        col = col + k.shine * (0.45 * shine);
    });
}

// ---------------------------------------------------------------------------------------------
// The sprites

QImage drawBall(double s) {
    Canvas c(20, 21, s);
    drawSphere(c, 10.0, 10.5, 9.55, 10.05, rgb255(6, 18, 90), rgb255(60, 140, 255),
               rgb255(170, 220, 255));
    return c.toImage(false);
}

QImage drawPaddle(double s) {
    Canvas c(114, 14, s);
    // The ends take 7 pixels each; the rest is the same in every column, so stretching the
    // picture to any paddle width only lengthens the middle.
    drawBar(c, 7.0, 107.0, 7.0, 6.6,
            {rgb255(70, 0, 4), rgb255(215, 24, 14), rgb255(255, 150, 60), rgb255(255, 200, 170)});
    return c.toImage(false);
}

QImage drawBrick(double s, Rgb base, uint32_t seed) {
    Canvas c(40, 16, s);
    const double W = 40, H = 16, outline = 1.0, bevel = 2.6;
    c.shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double dl = x, dt = y, dr = W - x, db = H - y;
        const double dmin = std::min({dl, dt, dr, db});
        // Stone-like grain: soft mottling plus a fine speckle.
        const double mottle = fbm(x * 0.22, y * 0.32, seed, 4) - 0.5;
        const double streak = fbm(x * 0.06, y * 0.9, seed + 7, 3) - 0.5;
        const double speck =
            hash01(int32_t(std::floor(x * 2)), int32_t(std::floor(y * 2)), seed + 3) - 0.5;
        double shadeK = 1.0 + 0.30 * mottle + 0.16 * streak + 0.10 * speck;
        // The face is lit from above: a little brighter near the top.
        shadeK *= lerp(1.12, 0.88, y / H);
        col = base * shadeK;
        // A glossy band across the upper half of the face.
        const double gloss = std::exp(-std::pow((y - 5.2) / 2.2, 2.0)) * 0.18;
        col = mix(col, Rgb{1, 1, 1}, gloss);
        if (dmin < outline + bevel) {
            // Which edge is nearest decides the bevel's light: top and left catch the light,
            // right and bottom fall into shadow.
            Rgb tint;
            double k;
            if (dmin == dt) {
                tint = {1, 1, 1};
                k = 0.55;
            } else if (dmin == dl) {
                tint = {1, 1, 1};
                k = 0.32;
            } else if (dmin == dr) {
                tint = {0, 0, 0};
                k = 0.38;
            } else {
                tint = {0, 0, 0};
                k = 0.55;
            }
            const double edge = clamp01((outline + bevel - dmin) / bevel);
            col = mix(col, tint, k * (0.55 + 0.45 * edge));
        }
        if (dmin < outline) col = base * 0.22;
    });
    return c.toImage(false);
}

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

QImage drawBlank(double s) {
    QImage img(int(32 * s), int(32 * s), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Background 1: a starfield

void scatterStars(Canvas& c, Rng& rng, int count, double w, double h, double redShare,
                  double maxBright) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.uni(0, w), y = rng.uni(0, h);
        const double m = std::pow(rng.uni(), 3.2); // most stars are faint
        const bool red = rng.chance(redShare);
        const double tint = rng.uni();
        Rgb col = red ? Rgb{1.0, 0.32 + 0.2 * tint, 0.25}
                      : mix(Rgb{0.78, 0.86, 1.0}, Rgb{1.0, 0.97, 0.9}, tint);
        const double bright = maxBright * (0.18 + 0.82 * m);
        const double sigma = 0.42 + 0.35 * m;
        // Glow peak stays the same at both scales: the gaussian is spread over more pixels.
        c.addGlow(x, y, sigma, col * bright);
    }
}

// A twinkling star: a soft halo and four thin rays.
void twinkle(Canvas& c, double x, double y, double size, Rgb col) {
    c.addGlow(x, y, 0.55, col * 1.0);
    c.addGlow(x, y, 1.6 * size, col * 0.22);
    c.addGlow(x, y, 4.0 * size, col * 0.05);
    const double len = 7.0 * size;
    for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        c.addBeam(QPointF(x, y), QPointF(x, y) + d * len, 0.35, col * 0.55, 1.0, 0.0);
    }
    const double dlen = 3.0 * size;
    for (const QPointF d : {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(-1, -1)}) {
        c.addBeam(QPointF(x, y), QPointF(x, y) + d * dlen * 0.7071, 0.3, col * 0.25, 1.0, 0.0);
    }
}

QImage drawBack1(double s) {
    const double W = 744, H = 632;
    Canvas c(int(W), int(H), s);
    // Black sky with the faintest wash of colour, so it has depth but stays dark.
    c.shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double n1 = fbm(x / 180.0, y / 180.0, 11, 5);
        const double n2 = fbm(x / 90.0 + 40, y / 90.0, 12, 4);
        const double cloud = smoothstep(0.45, 0.85, n1) * 0.9;
        const double red = smoothstep(0.5, 0.9, n2) * 0.6;
        col = Rgb{0.006, 0.006, 0.014} + Rgb{0.030, 0.018, 0.060} * cloud +
              Rgb{0.045, 0.008, 0.012} * red * cloud;
    });
    Rng rng(1001);
    scatterStars(c, rng, 1300, W, H, 0.16, 0.85);
    // A few brighter stars that twinkle, white and red.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.uni(8, W - 8), y = rng.uni(8, H - 8);
        const bool red = rng.chance(0.35);
        const double size = rng.uni(0.6, 1.25);
        const Rgb col = red ? Rgb{1.0, 0.38, 0.3} : Rgb{0.9, 0.94, 1.0};
        twinkle(c, x, y, size, col * rng.uni(0.55, 0.9));
    }
    return c.toImage(true);
}

// ---------------------------------------------------------------------------------------------
// Background 2: under water

struct Segment {
    QPointF a, b;
    double w;
};

// Grows one coral branch upward: a slightly wandering limb that forks into thinner limbs.
void growCoral(std::vector<Segment>& out, Rng& rng, QPointF p, double ang, double len, double w,
               int depth) {
    const int steps = 5;
    for (int i = 0; i < steps; ++i) {
        ang += rng.uni(-0.22, 0.22);
        ang = lerp(ang, -kPi / 2, 0.10); // corals reach for the light
        const QPointF q = p + QPointF(std::cos(ang), std::sin(ang)) * (len / steps);
        const double w1 = w * (1.0 - 0.03 * (i + 1));
        out.push_back({p, q, w1});
        p = q;
    }
    w *= 0.8;
    if (depth == 0 || w < 3.0) {
        return;
    }
    const int kids = rng.chance(0.3) ? 3 : 2;
    const double spread = rng.uni(0.45, 0.8);
    for (int k = 0; k < kids; ++k) {
        const double off = kids == 2 ? (k == 0 ? -spread : spread) : (k - 1) * spread * 1.1;
        growCoral(out, rng, p, ang + off + rng.uni(-0.12, 0.12), len * rng.uni(0.68, 0.86),
                  w * rng.uni(0.78, 0.95), depth - 1);
    }
}

// A colony: several limbs fan out from one base and fork as they climb.
void growColony(std::vector<Segment>& out, Rng& rng, QPointF base, int limbs, double len, double w,
                int depth) {
    for (int k = 0; k < limbs; ++k) {
        const double t = limbs == 1 ? 0.5 : double(k) / (limbs - 1);
        const double ang = -kPi / 2 + lerp(-0.95, 0.95, t) + rng.uni(-0.15, 0.15);
        const QPointF foot = base + QPointF(lerp(-w, w, t), 0);
        // The middle limbs stand tallest.
        const double reach = len * (0.75 + 0.35 * std::sin(kPi * t)) * rng.uni(0.85, 1.1);
        growCoral(out, rng, foot, ang, reach, w * rng.uni(0.8, 1.0), depth);
    }
}

void paintCoral(QPainter& p, const std::vector<Segment>& segs, const QColor& col) {
    p.setBrush(Qt::NoBrush);
    for (const auto& s : segs) {
        p.setPen(QPen(col, s.w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(s.a, s.b);
    }
}

QImage drawBack2(double s) {
    const double W = 744, H = 632;
    Canvas c(int(W), int(H), s);
    const Ramp water{{{0.0, {0.10, 0.40, 0.48}},
                      {0.12, {0.05, 0.25, 0.34}},
                      {0.45, {0.018, 0.10, 0.18}},
                      {1.0, {0.004, 0.025, 0.065}}}};
    const QPointF sun(300, -520); // the rays fan out from a point far above the surface
    c.shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        col = water.at(y / H);
        // Slow swirls in the water.
        const double murk = fbm(x / 140.0, y / 110.0, 21, 4) - 0.5;
        col = col * (1.0 + 0.35 * murk);
        // Shafts of light: bright streaks by angle from the sun, fading with depth.
        const double ang = std::atan2(x - sun.x(), y - sun.y());
        const double n = fbm(ang * 26.0, 3.0, 22, 4);
        const double shafts = std::pow(smoothstep(0.42, 0.82, n), 1.6);
        const double wobble = 0.75 + 0.25 * fbm(ang * 60.0, y / 90.0, 23, 3);
        const double depthFade = std::exp(-y / 210.0);
        col = col + Rgb{0.30, 0.62, 0.62} * (0.42 * shafts * wobble * depthFade);
        // The rippling surface at the very top.
        const double ripple = fbm(x / 26.0, y / 7.0, 24, 4);
        const double surface = std::exp(-y / 16.0) * smoothstep(0.45, 0.8, ripple);
        col = col + Rgb{0.35, 0.7, 0.7} * (0.5 * surface);
    });
    // Drifting specks catch a little light.
    Rng rng(2002);
    for (int i = 0; i < 260; ++i) {
        const double x = rng.uni(0, W), y = rng.uni(0, H);
        const double b = rng.uni(0.03, 0.16) * std::exp(-y / 500.0);
        c.addGlow(x, y, rng.uni(0.45, 0.9), Rgb{0.5, 0.85, 0.85} * b);
    }
    // Rising bubbles, mostly on the sides so the middle stays calm.
    for (int i = 0; i < 24; ++i) {
        const bool left = rng.chance(0.5);
        const double x = left ? rng.uni(20, 140) : rng.uni(600, 725);
        const double y = rng.uni(120, 600), r = rng.uni(0.8, 2.4);
        c.addGlow(x - r * 0.35, y - r * 0.35, r * 0.35, Rgb{0.35, 0.6, 0.6} * 0.3);
        c.addGlow(x, y, r, Rgb{0.05, 0.15, 0.18} * 0.5);
    }

    // Corals: hazy ones far back, then the dark silhouettes in front.
    QImage far = blankLayer(c), near = blankLayer(c);
    {
        QPainter p(&far);
        beginLogical(p, s);
        Rng cr(2003);
        const QColor hazy(14, 52, 68);
        for (double x : {95.0, 420.0, 680.0}) {
            std::vector<Segment> segs;
            growColony(segs, cr, QPointF(x, H - 20), 4, 34, 7, 3);
            paintCoral(p, segs, hazy);
        }
        // The far sea floor.
        QPainterPath floor;
        floor.moveTo(0, H);
        for (double x = 0; x <= W; x += 8) floor.lineTo(x, H - 32 - 14 * fbm(x / 60.0, 1.0, 25, 3));
        floor.lineTo(W, H);
        floor.closeSubpath();
        p.fillPath(floor, hazy);
    }
    blurImage(far, int(std::lround(1.5 * s)));
    c.composite(far, false);
    {
        QPainter p(&near);
        beginLogical(p, s);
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
            growColony(segs, cr, QPointF(co.x, H - 6), co.limbs, co.len, co.w, co.depth);
            paintCoral(p, segs, dark);
        }
        QPainterPath floor;
        floor.moveTo(0, H);
        for (double x = 0; x <= W; x += 6) floor.lineTo(x, H - 10 - 12 * fbm(x / 45.0, 5.0, 26, 3));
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
        QImage shifted = blankLayer(c);
        QPainter q(&shifted);
        q.drawImage(QPointF(0, -1.0 * s), rim);
        q.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        q.drawImage(QPointF(0, 0), near);
        q.end();
        c.composite(near, false);
        c.composite(shifted, false);
    }
    return c.toImage(true);
}

// ---------------------------------------------------------------------------------------------
// Background 3: a deep blue field with a glow at its centre

QImage drawBack3(double s) {
    const double W = 744, H = 632;
    Canvas c(int(W), int(H), s);
    const double cx = W / 2, cy = H / 2;
    c.shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double dx = x - cx, dy = y - cy;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double ang = std::atan2(dy, dx);
        // Soft clouds give the field a little life.
        const double cloud = fbm(x / 120.0, y / 120.0, 31, 5);
        const double swirl =
            fbm(std::cos(ang + r / 160.0) * 1.5 + r / 70.0, std::sin(ang + r / 160.0) * 1.5, 32, 4);
        col = mix(Rgb{0.004, 0.010, 0.060}, Rgb{0.015, 0.040, 0.170}, smoothstep(0.3, 0.8, cloud));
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
    scatterStars(c, rng, 380, W, H, 0.0, 0.35);
    return c.toImage(true);
}

// ---------------------------------------------------------------------------------------------
// The welcome window's title picture: a craft breaking apart in front of an explosion

// The craft, nose along +x, about 220 pixels long.
QPainterPath craftHull() {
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
QPolygonF jaggedSide(Rng& rng, double x0, std::vector<QPointF>& cutLine) {
    cutLine.clear();
    for (double y = -90; y <= 90; y += 6) cutLine.push_back(QPointF(x0 + rng.uni(-4.5, 4.5), y));
    QPolygonF poly;
    for (const auto& p : cutLine) poly << p;
    poly << QPointF(400, 90) << QPointF(400, -90);
    return poly;
}

QImage drawIntro(double s) {
    const double W = 720, H = 569;
    Canvas c(int(W), int(H), s);
    const QPointF boom(470, 292); // the explosion's heart

    // Deep space with a violet nebula and a planet whose lit limb crosses the top.
    const double pcx = 300, pcy = -760, pr = 858;
    const Ramp bands{{{0.0, rgb255(250, 236, 205)},
                      {0.18, rgb255(236, 200, 150)},
                      {0.32, rgb255(250, 228, 190)},
                      {0.47, rgb255(212, 160, 112)},
                      {0.6, rgb255(245, 222, 180)},
                      {0.78, rgb255(226, 182, 130)},
                      {1.0, rgb255(252, 238, 210)}}};
    c.shade([&](double x, double y, Rgb& col, double& a) {
        a = 1.0;
        const double n = fbm(x / 150.0, y / 150.0, 41, 5);
        const double m = fbm(x / 60.0 + 9, y / 60.0, 42, 4);
        const double neb = smoothstep(0.42, 0.85, n);
        col = Rgb{0.008, 0.006, 0.02} + Rgb{0.10, 0.03, 0.16} * neb * (0.6 + 0.6 * m) +
              Rgb{0.02, 0.05, 0.14} * smoothstep(0.5, 0.9, m) * 0.6;
        // The planet.
        const double dx = x - pcx, dy = y - pcy;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double edge = d - pr;
        if (edge < 30) {
            const double cov = coverage(edge, c.scale);
            const double nx = dx / pr, ny = dy / pr;
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
            // Latitude bands, bent by turbulence.
            const double lat = ny + 0.010 * (fbm(x / 110.0, y / 22.0, 43, 4) - 0.5) +
                               0.003 * std::sin(x / 41.0 + y / 9.0);
            Rgb surf = bands.at(std::fmod(std::abs(lat) * 7.0, 1.0));
            surf = surf * (0.95 + 0.08 * fbm(x / 30.0, y / 8.0, 44, 3));
            // A great storm in one of the bands.
            const double sx = (x - 150.0) / 34.0, sy = (y - 58.0) / 11.0;
            const double storm = std::exp(-(sx * sx + sy * sy));
            surf = mix(surf, rgb255(222, 140, 96), 0.55 * storm);
            const double lit = 0.78 + 0.22 * std::pow(nz, 0.35);
            surf = surf * lit;
            // Thin blue-white air at the limb.
            const double air = std::exp(-std::max(0.0, -edge) / 7.0);
            surf = mix(surf, Rgb{0.85, 0.93, 1.0}, 0.45 * air);
            col = mix(col, surf, cov);
            const double halo = std::exp(-std::max(0.0, edge) / 9.0) * (edge > -1 ? 1.0 : 0.0);
            col = col + Rgb{0.35, 0.55, 0.9} * (0.45 * halo * (1.0 - cov));
        }
    });
    Rng rng(4004);
    // Stars behind everything (the planet covers the ones that fall on it).
    for (int i = 0; i < 700; ++i) {
        const double x = rng.uni(0, W), y = rng.uni(0, H);
        const double dx = x - pcx, dy = y - pcy;
        if (dx * dx + dy * dy < (pr + 4) * (pr + 4)) continue;
        const double m = std::pow(rng.uni(), 3.0);
        c.addGlow(x, y, 0.45 + 0.3 * m, Rgb{0.85, 0.9, 1.0} * (0.15 + 0.7 * m));
    }

    // The fireball: turbulent heat mapped through a fire ramp, over a wide glow.
    const Ramp fire{{{0.0, {0.0, 0.0, 0.0}},
                     {0.14, {0.35, 0.03, 0.01}},
                     {0.30, {0.85, 0.18, 0.02}},
                     {0.48, {1.0, 0.48, 0.06}},
                     {0.66, {1.0, 0.74, 0.25}},
                     {0.84, {1.0, 0.92, 0.62}},
                     {1.0, {1.0, 1.0, 0.92}}}};
    c.over([&](double x, double y, Rgb& col, double& a) {
        const double dx = x - boom.x(), dy = y - boom.y();
        const double r = std::sqrt(dx * dx + dy * dy) / 215.0;
        if (r > 1.6) return;
        const double ang = std::atan2(dy, dx);
        const double turb = fbm(x / 46.0, y / 46.0, 45, 5);
        // Noise sampled on a circle, so the flames have no seam where the angle wraps.
        const double tongues =
            fbm(std::cos(ang) * 2.2 + r * 1.8, std::sin(ang) * 2.2 - r * 1.8, 46, 4);
        // Billows: fine turbulence that matters most inside the fireball.
        const double billow = fbm(x / 17.0, y / 17.0, 48, 4);
        const double heat = 1.0 - std::pow(r, 1.35) + 0.5 * (turb - 0.5) + 0.32 * (tongues - 0.5) +
                            0.3 * (billow - 0.5) * clamp01(1.2 - r);
        if (heat <= 0.0) return;
        col = fire.at(clamp01(heat));
        a = smoothstep(0.0, 0.2, heat);
    });
    // The blast's shock wave: a flat ring of glowing gas, thicker on its near (lower) side.
    c.over([&](double x, double y, Rgb& col, double& a) {
        const double dx = x - boom.x(), dy = y - boom.y();
        const double tilt = -0.05;
        const double u = (dx * std::cos(tilt) - dy * std::sin(tilt)) / 520.0;
        const double v = (dx * std::sin(tilt) + dy * std::cos(tilt)) / 114.0;
        const double e = std::sqrt(u * u + v * v);
        const double nearSide = clamp01(v / std::max(e, 1e-6));
        const double thick = 0.045 + 0.16 * nearSide * nearSide;
        const double wisps = fbm(x / 22.0, y / 9.0, 47, 4);
        const double d = (e - 1.0) / thick;
        const double k = std::exp(-d * d) * (0.55 + 0.7 * wisps);
        if (k < 0.01) return;
        col = fire.at(0.45 + 0.45 * clamp01(k));
        a = clamp01(k * 1.1);
    });
    c.addGlow(boom.x(), boom.y(), 120, Rgb{0.30, 0.09, 0.01});
    c.addGlow(boom.x(), boom.y(), 38, Rgb{0.35, 0.30, 0.20});

    // Sparks and hot debris streaking out of the blast.
    for (int i = 0; i < 70; ++i) {
        const double ang = rng.uni(0, 2 * kPi);
        const double r0 = rng.uni(120, 230), r1 = r0 + rng.uni(12, 45);
        const QPointF d(std::cos(ang), std::sin(ang));
        c.addBeam(boom + d * r0, boom + d * r1, rng.uni(0.5, 0.9),
                  Rgb{1.0, 0.62, 0.22} * rng.uni(0.25, 0.7), 0.0, 1.0);
    }

    // Laser fire behind the craft.
    const Rgb laserGlow{1.0, 0.42, 0.06}, laserCore{1.0, 0.86, 0.55};
    auto laser = [&](QPointF a, QPointF b, double k) {
        c.addBeam(a, b, 3.6, laserGlow * (0.22 * k));
        c.addBeam(a, b, 1.2, laserGlow * (0.55 * k));
        c.addBeam(a, b, 0.55, laserCore * (0.9 * k));
    };
    laser(QPointF(-10, 250), QPointF(330, 120), 0.8);
    laser(QPointF(0, 312), QPointF(245, 232), 1.0);

    // The craft, broken in three along jagged seams, each piece tumbling away.
    const QPainterPath hull = craftHull();
    std::vector<QPointF> cutA, cutB;
    const QPolygonF sideA = jaggedSide(rng, 36, cutA);  // nose side of the front seam
    const QPolygonF sideB = jaggedSide(rng, -40, cutB); // nose side of the rear seam
    QPainterPath regionA, regionB;
    regionA.addPolygon(sideA);
    regionB.addPolygon(sideB);
    struct Piece {
        QPainterPath path;
        QTransform local;
    };
    std::vector<Piece> pieces = {
        {hull.intersected(regionA), QTransform().translate(30, -12).rotate(-13)},
        {hull.intersected(regionB).subtracted(regionA), QTransform().rotate(4)},
        {hull.subtracted(regionB), QTransform().translate(-26, 16).rotate(15)},
    };
    // Place the craft up and left of the blast, nose towards the upper left, fleeing.
    const QTransform place = QTransform().translate(238, 170).rotate(200).scale(0.92, 0.92);

    QImage craft = blankLayer(c);
    QImage seamGlow = blankLayer(c);
    {
        QPainter p(&craft);
        beginLogical(p, s);
        QPainter g(&seamGlow);
        beginLogical(g, s);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const QTransform t = pieces[i].local * place;
            const QPainterPath shape = t.map(pieces[i].path);
            // Rim light from the blast behind: a lit sliver on the side facing it.
            const QPointF centre = shape.boundingRect().center();
            QPointF away = centre - boom;
            away /= std::hypot(away.x(), away.y());
            p.fillPath(shape, QColor(255, 170, 70));
            const QPainterPath body = QTransform::fromTranslate(away.x() * 1.8, away.y() * 1.8)
                                          .map(shape)
                                          .intersected(shape);
            QLinearGradient hullShade(t.map(QPointF(0, -60)), t.map(QPointF(0, 60)));
            hullShade.setColorAt(0, QColor(62, 64, 80));
            hullShade.setColorAt(0.45, QColor(30, 32, 42));
            hullShade.setColorAt(1, QColor(12, 12, 18));
            p.fillPath(body, hullShade);
            // Panel lines and a row of lit windows.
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
            // Molten edges along the seams this piece was torn from.
            g.save();
            g.setClipPath(shape);
            for (const auto* cut : {&cutA, &cutB}) {
                QPainterPath seam;
                seam.moveTo(t.map((*cut)[0]));
                for (const auto& q : *cut) seam.lineTo(t.map(q));
                g.setPen(
                    QPen(QColor(230, 70, 10), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                g.drawPath(seam);
                g.setPen(
                    QPen(QColor(255, 170, 70), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                g.drawPath(seam);
                g.setPen(
                    QPen(QColor(255, 235, 180), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                g.drawPath(seam);
            }
            g.restore();
        }
    }
    c.composite(craft, false);
    QImage seamSoft = seamGlow;
    blurImage(seamSoft, int(std::lround(2 * s)));
    c.composite(seamGlow, false);
    c.composite(seamSoft, true);

    // Fire bursting from the gaps between the pieces.
    for (size_t seam = 0; seam < 2; ++seam) {
        const auto& cut = seam == 0 ? cutA : cutB;
        const QTransform t0 = pieces[seam].local * place, t1 = pieces[seam + 1].local * place;
        for (size_t i = 1; i + 1 < cut.size(); i += 2) {
            if (!hull.contains(cut[i])) continue;
            const QPointF q = (t0.map(cut[i]) + t1.map(cut[i])) / 2;
            c.addGlow(q.x(), q.y(), rng.uni(5, 10), Rgb{0.9, 0.35, 0.05} * rng.uni(0.25, 0.5));
            c.addGlow(q.x(), q.y(), rng.uni(1.5, 3), Rgb{1.0, 0.85, 0.5} * rng.uni(0.3, 0.7));
        }
    }

    // Debris: dark shards with a hot edge, thrown out from the break.
    QImage debris = blankLayer(c);
    {
        QPainter p(&debris);
        beginLogical(p, s);
        const QPointF breakPt = place.map(QPointF(0, 0));
        for (int i = 0; i < 46; ++i) {
            const double ang = rng.uni(0, 2 * kPi);
            const double dist = 30 + std::pow(rng.uni(), 1.4) * 170;
            QPointF at = breakPt + QPointF(std::cos(ang) * dist, std::sin(ang) * dist * 0.8);
            // Keep the credit text's backdrop clean.
            if (at.x() > 330 && at.y() > 240 && at.y() < 350) continue;
            const double size = rng.uni(1.5, 5.5) * (1.0 - dist / 260.0) + 1.0;
            QPolygonF shard;
            const int corners = 3 + rng.below(3);
            for (int k = 0; k < corners; ++k) {
                const double a = 2 * kPi * k / corners + rng.uni(-0.4, 0.4);
                const double rr = size * rng.uni(0.5, 1.2);
                shard << at + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            }
            // Lit on the edge that faces the blast.
            QLinearGradient lit(
                at + (boom - at) / std::hypot(boom.x() - at.x(), boom.y() - at.y()) * size,
                at - (boom - at) / std::hypot(boom.x() - at.x(), boom.y() - at.y()) * size);
            lit.setColorAt(0, QColor(200, 110, 50));
            lit.setColorAt(0.5, QColor(40, 36, 44));
            lit.setColorAt(1, QColor(14, 14, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(lit);
            p.drawPolygon(shard);
        }
    }
    c.composite(debris, false);

    // Two fighters on the left, each firing at the wreck.
    QImage fighters = blankLayer(c);
    {
        QPainter p(&fighters);
        beginLogical(p, s);
        QPolygonF ship;
        ship << QPointF(16, 0) << QPointF(2, -4) << QPointF(-6, -13) << QPointF(-10, -13)
             << QPointF(-7, -4) << QPointF(-11, -3) << QPointF(-11, 3) << QPointF(-7, 4)
             << QPointF(-10, 13) << QPointF(-6, 13) << QPointF(2, 4);
        struct Fighter {
            QPointF at;
            double angle, size;
        };
        for (const Fighter& f : {Fighter{{62, 268}, -22, 1.15}, Fighter{{130, 330}, -30, 0.8}}) {
            const QTransform t =
                QTransform().translate(f.at.x(), f.at.y()).rotate(f.angle).scale(f.size, f.size);
            p.setPen(QPen(QColor(255, 160, 90), 0.8));
            p.setBrush(QColor(40, 44, 60));
            p.drawPolygon(t.map(ship));
        }
    }
    c.composite(fighters, false);
    for (const auto& [at, ang, size] :
         {std::tuple{QPointF(62, 268), -22.0, 1.15}, std::tuple{QPointF(130, 330), -30.0, 0.8}}) {
        const QTransform t = QTransform().translate(at.x(), at.y()).rotate(ang).scale(size, size);
        const QPointF engine = t.map(QPointF(-12, 0));
        c.addGlow(engine.x(), engine.y(), 2.5, Rgb{0.3, 0.6, 1.0} * 0.6);
        c.addGlow(engine.x(), engine.y(), 1.0, Rgb{0.8, 0.9, 1.0} * 0.8);
    }
    // Bolts in front of everything: short bright dashes and a long beam raking the craft.
    laser(QPointF(80, 262), QPointF(200, 214), 1.0);
    laser(QPointF(148, 318), QPointF(230, 268), 0.9);
    laser(QPointF(40, 40), QPointF(280, 160), 0.75);
    laser(QPointF(600, 150), QPointF(700, 70), 0.7);
    laser(QPointF(560, 470), QPointF(690, 400), 0.6);
    // Impact flashes where the bolts strike.
    c.addGlow(200, 214, 4, Rgb{1.0, 0.7, 0.3} * 0.8);
    c.addGlow(230, 268, 3.5, Rgb{1.0, 0.7, 0.3} * 0.7);

    // A gentle vignette pulls the eye to the middle.
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const double u = (x + 0.5) / c.scale / 597.0 - 0.5,
                         v = (y + 0.5) / c.scale / 417.0 - 0.5;
            const double k = 1.0 - 0.35 * smoothstep(0.25, 0.85, u * u + v * v);
            float* p = c.at(x, y);
            p[0] *= float(k);
            p[1] *= float(k);
            p[2] *= float(k);
        }
    }
    return c.toImage(true);
}

// ---------------------------------------------------------------------------------------------

struct Picture {
    const char* name;
    std::function<QImage(double)> draw;
};

bool save(const QImage& img, const QString& path) {
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "tarvolin-make-art: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvolin-make-art OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tarvolin-make-art: cannot create %s\n", argv[1]);
        return 1;
    }
    // Brick rows from the top: magenta, purple, blue, red, orange, yellow.
    const Rgb brickColours[6] = {rgb255(240, 220, 40), rgb255(245, 130, 20), rgb255(215, 35, 35),
                                 rgb255(40, 95, 235),  rgb255(135, 55, 210), rgb255(220, 35, 190)};
    std::vector<Picture> pictures = {
        {"ball", drawBall},   {"paddle", drawPaddle},      {"back1", drawBack1},
        {"back2", drawBack2}, {"back3", drawBack3},        {"intro", drawIntro},
        {"icon", drawIcon},   {"cursor_blank", drawBlank},
    };
    for (int i = 0; i < 6; ++i) {
        static const char* names[6] = {"brick1", "brick2", "brick3", "brick4", "brick5", "brick6"};
        const Rgb colour = brickColours[i];
        pictures.push_back({names[i], [colour, i](double s) {
                                return drawBrick(s, colour, 500u + uint32_t(i) * 37u);
                            }});
    }
    bool ok = true;
    for (const auto& pic : pictures) {
        ok &= save(pic.draw(1.0), outDir + "/" + pic.name + ".png");
        ok &= save(pic.draw(2.0), outDir + "/" + pic.name + "@2x.png");
    }
    // The desktop entry wants a large icon.
    ok &= save(drawIcon(4.0), outDir + "/icon-256.png");
    return ok ? 0 : 1;
}
