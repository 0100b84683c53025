/*
 * Implements the floating-point canvas, whose pixels are premultiplied RGBA floats, four per
 * device pixel, row by row. Shade replaces every pixel and Over blends a shader's colour onto it.
 * AddGlow and AddBeam add gaussian light through AddPixel, which leaves alpha untouched, and
 * Composite lays QPainter layers on top. ToImage undoes the premultiplication and, for opaque
 * pictures, rolls bright values off with SoftClip before rounding to 8 bits. BlankLayer,
 * BeginLogical and BlurImage prepare and soften those QPainter layers in device pixels.
 */
#include "art/canvas.h"

#include <cmath>

namespace tarvolin::art {

// Needs at least one stop. Positions before the first stop or past the last take that stop's
// colour. Between stops the colour is mixed linearly: with stops at 0.12 and 0.45, t = 0.285 lands
// halfway. A repeated position never divides by zero, because t is already above p0 there and so
// fails t <= p1.
Rgb Ramp::At(double t) const {
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const auto& [p0, c0] = stops[i - 1];
            const auto& [p1, c1] = stops[i];
            return Mix(c0, c1, (t - p0) / (p1 - p0));
        }
    }
    return stops.back().second;
}

// Values up to 0.8 pass through, with negatives raised to 0. Above that, the curve starts with
// slope 1 and creeps towards 1.0, so there is no kink. For example, v = 1.0 gives 0.8 + 0.2 * (1 -
// e^-1) ≈ 0.926.
double SoftClip(double v) {
    if (v < 0.8) return std::max(0.0, v);
    return 0.8 + 0.2 * (1.0 - std::exp(-(v - 0.8) / 0.2));
}

// The device size is the logical size times the scale, rounded, so 744 at scale 2 gives 1488.
// Every pixel starts as transparent black.
Canvas::Canvas(int logicalW, int logicalH, double s)
    : w(int(std::lround(logicalW * s))), h(int(std::lround(logicalH * s))), scale(s),
      px(size_t(w) * size_t(h) * 4, 0.0f) {}

void Canvas::Shade(const Shader& f) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb c;
            double a = 1.0;
            // Device pixel centres are mapped back to logical units: at scale 2, device column 0
            // is logical x = 0.25.
            f((x + 0.5) / scale, (y + 0.5) / scale, c, a);
            float* p = At(x, y);
            p[0] = float(c.r * a);
            p[1] = float(c.g * a);
            p[2] = float(c.b * a);
            p[3] = float(a);
        }
    }
}

void Canvas::Over(const Shader& f) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb c;
            double a = 0.0;
            f((x + 0.5) / scale, (y + 0.5) / scale, c, a);
            // a starts at 0, so a shader that never sets it leaves the pixel as it was.
            if (a <= 0) continue;
            float* p = At(x, y);
            const auto k = float(1.0 - a);
            p[0] = float(c.r * a) + p[0] * k;
            p[1] = float(c.g * a) + p[1] * k;
            p[2] = float(c.b * a) + p[2] * k;
            p[3] = float(a) + p[3] * k;
        }
    }
}

// Pixels outside the canvas are dropped, which clips glows at the edges. Alpha is not raised, so
// added light only shows where something is already opaque.
void Canvas::AddPixel(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float* p = At(x, y);
    p[0] += float(c.r);
    p[1] += float(c.g);
    p[2] += float(c.b);
}

void Canvas::AddGlow(double lx, double ly, double sigma, Rgb c) {
    const double cx = lx * scale, cy = ly * scale, sd = sigma * scale;
    // The box reaches 3.2 sigma on each side of the centre pixel, beyond which the gaussian is
    // under 1%.
    const int r = int(std::ceil(sd * 3.2));
    const int x0 = int(std::floor(cx)) - r, y0 = int(std::floor(cy)) - r;
    for (int y = y0; y <= y0 + 2 * r + 1; ++y) {
        for (int x = x0; x <= x0 + 2 * r + 1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double k = std::exp(-(dx * dx + dy * dy) / (2 * sd * sd));
            if (k > 1e-4) AddPixel(x, y, c * k);
        }
    }
}

void Canvas::AddBeam(QPointF a, QPointF b, double sigma, Rgb c, double fade0, double fade1) {
    const QPointF da = a * scale, db = b * scale;
    const double sd = sigma * scale;
    const double pad = sd * 3.2 + 1;
    // The box is clamped to the canvas, so AddPixel's bounds check never rejects a pixel here.
    const int x0 = std::max(0, int(std::floor(std::min(da.x(), db.x()) - pad)));
    const int x1 = std::min(w - 1, int(std::ceil(std::max(da.x(), db.x()) + pad)));
    const int y0 = std::max(0, int(std::floor(std::min(da.y(), db.y()) - pad)));
    const int y1 = std::min(h - 1, int(std::ceil(std::max(da.y(), db.y()) + pad)));
    const double vx = db.x() - da.x(), vy = db.y() - da.y();
    // When a equals b, t is always 0, so the beam becomes a round glow at strength fade0.
    const double len2 = std::max(1e-9, vx * vx + vy * vy);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px0 = x + 0.5 - da.x(), py0 = y + 0.5 - da.y();
            // Projecting onto the segment and clamping t gives round ends. The fade runs from
            // fade0 to fade1 along t.
            const double t = Clamp01((px0 * vx + py0 * vy) / len2);
            const double dx = px0 - t * vx, dy = py0 - t * vy;
            const double k = std::exp(-(dx * dx + dy * dy) / (2 * sd * sd));
            if (k > 1e-4) AddPixel(x, y, c * (k * Lerp(fade0, fade1, t)));
        }
    }
}

void Canvas::Composite(const QImage& layer, bool additive) {
    const QImage src = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb v = line[x];
            const float a = qAlpha(v) / 255.0f;
            // A normal layer skips fully clear pixels. An additive layer only adds colour and
            // keeps the canvas alpha.
            if (a <= 0.0f && !additive) continue;
            float* p = At(x, y);
            const float k = additive ? 1.0f : 1.0f - a;
            // The source is already premultiplied, so laying it over is src + dst * (1 - a).
            p[0] = qRed(v) / 255.0f + p[0] * k;
            p[1] = qGreen(v) / 255.0f + p[1] * k;
            p[2] = qBlue(v) / 255.0f + p[2] * k;
            if (!additive) p[3] = a + p[3] * k;
        }
    }
}

QImage Canvas::ToImage(bool opaque) const {
    QImage img(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // An opaque result ignores the stored alpha. Otherwise colour is divided by alpha, and
            // pixels with no alpha become black.
            const double a = opaque ? 1.0 : Clamp01(p[3]);
            auto channel = [&](float v) {
                const double c = a > 1e-6 ? v / a : 0.0;
                return int(std::lround(Clamp01(opaque ? SoftClip(c) : c) * 255.0));
            };
            line[x] =
                qRgba(channel(p[0]), channel(p[1]), channel(p[2]), int(std::lround(a * 255.0)));
        }
    }
    return img;
}

QImage BlankLayer(const Canvas& c) {
    QImage img(c.w, c.h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void BeginLogical(QPainter& p, double scale) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(scale, scale);
}

// Edges repeat their outermost pixel, through the clamp in idx. Each pass slides a running window
// sum and truncates the average by integer division.
void BlurImage(QImage& img, int radius) {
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
        // After each pass buf holds the result, so the next pass reads it.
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
            // Colour is capped at alpha so the written pixel stays validly premultiplied.
            const int a = std::clamp(p[3], 0, 255);
            line[x] = qRgba(std::min(p[0], a), std::min(p[1], a), std::min(p[2], a), a);
        }
    }
}

} // namespace tarvolin::art
