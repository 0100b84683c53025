#include "ui/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace tarvolin::ui {

double FittingScale(QSize area, QSize scaled, QSize fixed, double dpr, double largest) {
    const double across = double(area.width() - fixed.width()) / std::max(1, scaled.width());
    const double down = double(area.height() - fixed.height()) / std::max(1, scaled.height());
    const double fit = std::min(across, down);
    if (fit >= largest) return largest;
    const double percent = std::max(1.0, std::floor(fit * dpr * 100.0 + 1e-9));
    return percent / 100.0 / dpr;
}

QSize ScaledField(QSize field, double scale) {
    // Rounded, not cut: at a scale that fills the room across, the height may come to a hair
    // under a whole pixel, and never to more than the room holds.
    return QSize(int(std::lround(field.width() * scale)), int(std::lround(field.height() * scale)));
}

FieldPlace PlaceField(QSize room, QSize field) {
    const double scale =
        std::max(1e-3, std::min(double(room.width()) / std::max(1, field.width()),
                                double(room.height()) / std::max(1, field.height())));
    const QSize size = ScaledField(field, scale).boundedTo(room).expandedTo(QSize(1, 1));
    const QPoint at((room.width() - size.width()) / 2, (room.height() - size.height()) / 2);
    return {scale, QRect(at, size)};
}

} // namespace tarvolin::ui
