#include "ui/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace tarvolin::ui {

double FittingScale(QSize area, QSize scaled, QSize fixed, double dpr) {
    const double across = double(area.width() - fixed.width()) / std::max(1, scaled.width());
    const double down = double(area.height() - fixed.height()) / std::max(1, scaled.height());
    const double fit = std::min(across, down);
    if (fit >= 1.0) return 1.0;
    const double percent = std::max(1.0, std::floor(fit * dpr * 100.0 + 1e-9));
    return percent / 100.0 / dpr;
}

} // namespace tarvolin::ui
