#include "model/numeric.h"

#include <string_view>

#include "model/real_format.h"
#include "model/real_reading.h"

namespace tarvolin {

double CaptionValue(const std::string& caption) {
    std::size_t i = 0;
    while (i < caption.size() && (caption[i] == ' ' || caption[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < caption.size() && (caption[i] == '+' || caption[i] == '-')) ++i;
    bool digits = false, point = false;
    while (i < caption.size()) {
        char c = caption[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    // A number too large for a double reads as infinite, one too small as zero, as the
    // C library's strtod reads them.
    if (caption[start] == '+') ++start;
    double value = 0;
    ReadDecimal(std::string_view(caption).substr(start, i - start), value);
    return value;
}

std::string NumberCaption(double value) {
    if (value == std::nearbyint(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    return ShortestPlain(value);
}

std::string FormatReal(float value) {
    if (value == 0.0f) return "0"; // also folds -0 into "0"
    return ShortestPlain(value);
}

} // namespace tarvolin
