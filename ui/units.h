// The model's unit on the screen: the game measures in twips, the windows in pixels.
#pragma once

#include <cmath>

#include <QRectF>
#include <QSize>

#include "model/model.h"

namespace tarvolin::ui {

// 15 twips make one pixel at 96 dots per inch.
inline constexpr double kTwipsPerPixel = 15.0;

// The main window's client area, the playfield with its status strip: 744 x 632 pixels.
inline constexpr QSize kClientSize{static_cast<int>(geometry::kClientWidth / kTwipsPerPixel),
                                   static_cast<int>(geometry::kClientHeight / kTwipsPerPixel)};

// A rectangle in twips as a rectangle in (logical) pixels.
inline QRectF TwipsToPixels(double left, double top, double width, double height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}
inline QRectF TwipsToPixels(const Sprite& s) {
    return TwipsToPixels(s.Left, s.Top, s.Width, s.Height);
}

// The same rectangle with its edges on whole device pixels, so pictures stay sharp at any scale
// (dpr = device pixels per logical pixel).
inline QRectF SnapToDevice(const QRectF& r, qreal dpr) {
    auto snap = [dpr](qreal v) { return std::round(v * dpr) / dpr; };
    const qreal left = snap(r.left()), top = snap(r.top());
    return {left, top, snap(r.right()) - left, snap(r.bottom()) - top};
}

} // namespace tarvolin::ui
