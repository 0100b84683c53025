#include "model/numeric.h"

#include <charconv>
#include <cstdlib>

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
    return std::strtod(caption.substr(start, i - start).c_str(), nullptr);
}

std::string NumberCaption(double value) {
    if (value == std::nearbyint(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string FormatReal(float value) {
    if (value == 0.0f) return "0"; // also folds -0 into "0"
    char buf[64];
    // Shortest round-trip form in fixed notation: a whole number prints without a point.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

} // namespace tarvolin
