#include "model/real_reading.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "model/big_number.h"

namespace tarvolin {

namespace {

// A number halfway between two doubles has at most 767 significant digits, so the digits past
// the 800th only tell whether anything follows: they stand as one more digit 1 when any of them
// is not 0, which leaves every such halfway point on the same side of the number.
constexpr std::size_t kKeptDigits = 800;
// An exponent past this is far beyond every real, and is held there instead of overflowing.
constexpr long kExponentHeld = 100'000'000;

// digits * 10^exponent, the digits without leading or trailing zeros (none for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool Scan(std::string_view text, Decimal& d) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') d.negative = true, ++i;
    bool point = false, dropped = false;
    std::size_t seen = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) break;
        ++seen;
        if (d.digits.empty() && c == '0') {
            if (point) --d.exponent;
        } else if (d.digits.size() < kKeptDigits) {
            d.digits += c;
            if (point) --d.exponent;
        } else {
            dropped = dropped || c != '0';
            if (!point) ++d.exponent;
        }
    }
    if (seen == 0) return false;
    if (dropped) d.digits += '1', --d.exponent;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i == text.size() || !IsDigit(text[i])) return false;
        long exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentHeld);
        }
        d.exponent += negative ? -exponent : exponent;
    }
    if (i != text.size()) return false;

    const std::size_t last = d.digits.find_last_not_of('0');
    const std::size_t zeros = last == std::string::npos ? 0 : d.digits.size() - last - 1;
    d.digits.resize(d.digits.size() - zeros);
    d.exponent += static_cast<long>(zeros);
    return true;
}

BigNumber WholeNumber(const std::string& digits) {
    BigNumber n;
    for (char c : digits) n.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    return n;
}

// floor(a / b) when it is below 2^64, and whether anything remained.
std::uint64_t Quotient(BigNumber a, const BigNumber& b, bool& remainder) {
    std::uint64_t q = 0;
    for (int bit = 63; bit >= 0; --bit) {
        BigNumber part = b;
        part.ShiftLeft(bit);
        if (a >= part) {
            a.Subtract(part);
            q |= std::uint64_t{1} << bit;
        }
    }
    remainder = !a.IsZero();
    return q;
}

template <typename Real>
Reading Read(std::string_view text, Real& value) {
    using Limits = std::numeric_limits<Real>;
    Decimal d;
    if (!Scan(text, d)) return Reading::NotANumber;
    const Real sign = d.negative ? -1 : 1;
    if (d.digits.empty()) {
        value = sign * Real(0);
        return Reading::Number;
    }
    // The number lies in [10^(top - 1), 10^top).
    const long top = static_cast<long>(d.digits.size()) + d.exponent;
    if (top - 1 > Limits::max_exponent10) {
        value = sign * Limits::infinity();
        return Reading::OutOfRange;
    }
    if (top < Limits::min_exponent10 - Limits::digits10 - 3) { // below half the least real
        value = sign * Real(0);
        return Reading::OutOfRange;
    }

    // The number as a / b, scaled by 2^s so that the quotient has 63 or 64 bits.
    BigNumber a = WholeNumber(d.digits), b(1);
    if (d.exponent >= 0) {
        a.MultiplyByPowerOf10(static_cast<int>(d.exponent));
    } else {
        b.MultiplyByPowerOf10(static_cast<int>(-d.exponent));
    }
    const int s = 63 - (a.BitLength() - b.BitLength());
    if (s > 0) a.ShiftLeft(s);
    if (s < 0) b.ShiftLeft(-s);
    bool rest = false;
    const std::uint64_t q = Quotient(a, b, rest);

    // The number is (q + rest) * 2^-s. Keep the bits from the lowest place the type has at this
    // size (its subnormals' place, for a number below the normal ones), rounding the others off
    // to the nearest, halves to even.
    const int lead = std::bit_width(q) - 1 - s;
    const int lowest = std::max(lead, Limits::min_exponent - 1) - (Limits::digits - 1);
    const int drop = lowest + s; // at least 9
    std::uint64_t kept = 0;
    if (drop <= 64) {
        kept = drop == 64 ? 0 : q >> drop;
        const std::uint64_t cut = drop == 64 ? q : q & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (cut > half || (cut == half && (rest || kept % 2 == 1))) ++kept;
    }
    value = sign * std::ldexp(static_cast<Real>(kept), lowest);
    if (kept == 0 || std::isinf(value)) return Reading::OutOfRange;
    return Reading::Number;
}

} // namespace

Reading ReadDecimal(std::string_view text, float& value) {
    return Read(text, value);
}

Reading ReadDecimal(std::string_view text, double& value) {
    return Read(text, value);
}

} // namespace tarvolin
