#include "model/real_format.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "model/big_number.h"

namespace tarvolin {

namespace {

// Decimal digit strings standing for whole numbers, leading zeros allowed.

bool AllZeros(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

int CompareWhole(std::string_view a, std::string_view b) {
    a = WithoutLeadingZeros(a);
    b = WithoutLeadingZeros(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

void Increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Only for a number above zero.
void Decrement(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '0') {
            --digits[i];
            return;
        }
        digits[i] = '9';
    }
}

// Whether the digits cut off below a kept part (the first of them the most significant) round it
// up: above half, or exactly half with an odd kept part.
bool RoundsUp(std::string_view cut, std::string_view kept) {
    if (cut.empty() || cut[0] < '5') return false;
    if (cut[0] > '5' || !AllZeros(cut.substr(1))) return true;
    return !kept.empty() && (kept.back() - '0') % 2 == 1;
}

// A positive finite real as m * 2^e, with m a whole number of at most the type's digits and the
// exponent no lower than the smallest step of the type (that of its subnormal numbers).
struct Binary {
    std::uint64_t m;
    int e;
    bool lowerStepHalf; // m is a power of two above the subnormals: the real below is nearer
};

template <typename Real>
Binary Decompose(Real value) {
    using Limits = std::numeric_limits<Real>;
    constexpr int kLowest = Limits::min_exponent - Limits::digits; // the subnormals' step
    int exponent = 0;
    const Real fraction = std::frexp(value, &exponent);
    Binary b{static_cast<std::uint64_t>(std::ldexp(fraction, Limits::digits)),
             exponent - Limits::digits, false};
    if (b.e < kLowest) {
        b.m >>= kLowest - b.e;
        b.e = kLowest;
    }
    b.lowerStepHalf = b.m == std::uint64_t{1} << (Limits::digits - 1) && b.e > kLowest;
    return b;
}

// The exact decimal digits of x * 2^e, as a whole number of `fraction` digits after the point.
std::string ExactDigits(std::uint64_t x, int e, int& fraction) {
    BigNumber n(x);
    if (e >= 0) {
        n.ShiftLeft(e);
        fraction = 0;
    } else {
        n.MultiplyByPowerOf5(-e); // x / 2^k = x * 5^k / 10^k
        fraction = -e;
    }
    return n.Decimal();
}

// The shortest digits of a positive finite real: a whole number `digits` times 10^exponent that
// reads back as the value, with the exponent as high as it can be.
struct Shortest {
    std::string digits;
    int exponent;
    std::string exact; // every digit of the value, `fraction` of them after the point
    int fraction;
};

template <typename Real>
Shortest ShortestDigits(Real value) {
    const Binary b = Decompose(value);
    // Every real between the midpoints to the neighbours reads as this one; the midpoints
    // themselves do when m is even (a tie goes to the even neighbour). In quarter steps:
    const std::uint64_t x = 4 * b.m;
    int fraction = 0;
    std::string low = ExactDigits(x - (b.lowerStepHalf ? 1 : 2), b.e - 2, fraction);
    std::string exact = ExactDigits(x, b.e - 2, fraction);
    std::string high = ExactDigits(x + 2, b.e - 2, fraction);
    const bool inclusive = b.m % 2 == 0;
    low.insert(0, high.size() - low.size(), '0');
    exact.insert(0, high.size() - exact.size(), '0');
    const std::size_t n = high.size();

    // The highest place j with a multiple of 10^j between the midpoints: from the top down,
    // as a place that has one has it for every place below.
    for (std::size_t j = n; j-- > 0;) {
        const std::size_t keep = n - j;
        std::string first(low, 0, keep), last(high, 0, keep); // the multiples, in units of 10^j
        const bool lowExact = AllZeros(std::string_view(low).substr(keep));
        if (!lowExact || !inclusive) Increment(first);
        if (AllZeros(std::string_view(high).substr(keep)) && !inclusive) {
            if (AllZeros(last)) continue;
            Decrement(last);
        }
        if (CompareWhole(first, last) > 0) continue;
        // The nearest such multiple to the value: the value rounded to this place, held between
        // the first and the last that read back.
        std::string digits(exact, 0, keep);
        if (RoundsUp(std::string_view(exact).substr(keep), digits)) Increment(digits);
        if (CompareWhole(digits, first) < 0) digits = first;
        if (CompareWhole(digits, last) > 0) digits = last;
        return {std::string(WithoutLeadingZeros(digits)), static_cast<int>(j) - fraction,
                std::move(exact), fraction};
    }
    return {"0", 0, std::move(exact), fraction}; // not reached: the value itself is a multiple
}

// The text of what is not a finite number, or of zero; empty for any other value.
template <typename Real>
std::string SpecialText(Real value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    return "";
}

template <typename Real>
std::string Plain(Real value) {
    if (std::string special = SpecialText(value); !special.empty()) return special;
    // A whole number prints its own digits (below 2^63 they fit a 64-bit integer exactly); most
    // of the game's coordinates are whole twips.
    if (value == std::trunc(value) && std::fabs(value) < Real(9.2e18)) {
        return std::to_string(static_cast<long long>(value));
    }
    std::string text = value < 0 ? "-" : "";
    const Shortest s = ShortestDigits(std::fabs(value));
    if (s.exponent > 0) {
        // Zeros after the shortest digits would stand for another number: a whole number this
        // large prints its own digits.
        text +=
            WithoutLeadingZeros(std::string_view(s.exact).substr(0, s.exact.size() - s.fraction));
        return text;
    }
    const std::size_t after = static_cast<std::size_t>(-s.exponent);
    std::string digits = s.digits;
    if (digits.size() <= after) digits.insert(0, after + 1 - digits.size(), '0');
    text.append(digits, 0, digits.size() - after);
    if (after > 0) text += '.' + digits.substr(digits.size() - after);
    return text;
}

} // namespace

std::string ShortestPlain(float value) {
    return Plain(value);
}

std::string ShortestPlain(double value) {
    return Plain(value);
}

std::string SignificantDigits(double value, int digits) {
    if (std::string special = SpecialText(value); !special.empty()) return special;
    if (digits < 1) digits = 1;
    const std::size_t wanted = static_cast<std::size_t>(digits);
    const Binary b = Decompose(std::fabs(value));
    int fraction = 0;
    const std::string all = ExactDigits(b.m, b.e, fraction);
    // The exact digits rounded to the ones wanted; X is the decimal exponent of the first.
    int X = static_cast<int>(all.size()) - 1 - fraction;
    std::string kept = all.substr(0, wanted);
    if (all.size() > wanted && RoundsUp(std::string_view(all).substr(wanted), kept)) {
        Increment(kept);
        if (kept.size() > wanted) { // 999... became 1000...
            kept.pop_back();
            ++X;
        }
    }
    kept.erase(kept.find_last_not_of('0') + 1);

    std::string text = value < 0 ? "-" : "";
    if (X >= -4 && X < digits) {
        if (X < 0) {
            text += "0." + std::string(static_cast<std::size_t>(-X - 1), '0') + kept;
        } else {
            const std::size_t whole = static_cast<std::size_t>(X) + 1;
            if (kept.size() < whole) kept.append(whole - kept.size(), '0');
            text += kept.substr(0, whole);
            if (kept.size() > whole) text += '.' + kept.substr(whole);
        }
        return text;
    }
    text += kept[0];
    if (kept.size() > 1) text += '.' + kept.substr(1);
    const int magnitude = X < 0 ? -X : X;
    text += X < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

} // namespace tarvolin
