// Reals written as decimal text: the game's own conversions must write exactly what the C++
// library's std::to_chars writes here, since the WebAssembly build has no floating to_chars and
// both builds must print the same bytes. Each case is checked against std::to_chars itself.
#include "model/real_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "testkit/random_reals.h"

namespace tarvolin {
namespace {

// What std::to_chars writes, with room for the longest plain double (over 300 digits).
template <typename Real>
std::string LibraryPlain(Real value) {
    char buf[2000];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    EXPECT_EQ(res.ec, std::errc()) << value;
    return {buf, res.ptr};
}

std::string LibraryGeneral(double value, int digits) {
    char buf[100];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    EXPECT_EQ(res.ec, std::errc()) << value;
    return {buf, res.ptr};
}

// Values each of which once tripped a shortest-digits writer: the extremes of each type, powers
// of two (whose lower neighbour is nearer than the upper), neighbours of powers of ten, whole
// numbers too large for the point, ties, and the values the game writes (twips).
template <typename Real>
std::vector<Real> HardCases() {
    using L = std::numeric_limits<Real>;
    std::vector<Real> v = {
        L::denorm_min(), L::min(),     L::max(),        L::epsilon(), Real(0.1),    Real(0.3),
        Real(1) / 3,     Real(2) / 3,  Real(1e-7),      Real(1e10),   Real(1e20),   Real(1e23),
        Real(16777216),  Real(5443.5), Real(1458.6666), Real(-660),   Real(972),    Real(7635),
        Real(11160),     Real(-0.0),   Real(123456789), Real(9.5e-5), Real(0.0001), Real(1e-5)};
    for (int e = L::min_exponent - L::digits; e < L::max_exponent; e += 1) {
        const Real p = std::ldexp(Real(1), e);
        v.insert(v.end(), {p, std::nextafter(p, Real(0)), std::nextafter(p, L::infinity())});
    }
    for (int e = L::min_exponent10 - L::digits10; e <= L::max_exponent10; ++e) {
        const Real p = std::pow(Real(10), Real(e));
        v.insert(v.end(), {p, std::nextafter(p, Real(0)), std::nextafter(p, L::infinity())});
    }
    for (int twips = -20000; twips <= 20000; twips += 7) v.push_back(Real(twips) / 4);
    return v;
}

// How many of the values ShortestPlain writes otherwise than the library, after reporting the
// first few.
template <typename Real>
int PlainDifferences(const std::vector<Real>& values) {
    int differ = 0;
    for (Real v : values) {
        const std::string want = LibraryPlain(v);
        if (ShortestPlain(v) != want && ++differ <= 10) {
            ADD_FAILURE() << std::hexfloat << v << ": " << ShortestPlain(v) << ", wanted " << want;
        }
    }
    return differ;
}

TEST(ShortestPlain, WritesWhatTheLibraryWritesForFloats) {
    std::vector<float> values = HardCases<float>();
    for (float r : testing::RandomReals<float>(200000, 20240612)) values.push_back(r);
    EXPECT_EQ(PlainDifferences(values), 0) << "of " << values.size();
}

TEST(ShortestPlain, WritesWhatTheLibraryWritesForDoubles) {
    std::vector<double> values = HardCases<double>();
    for (double r : testing::RandomReals<double>(30000, 20240612)) values.push_back(r);
    EXPECT_EQ(PlainDifferences(values), 0) << "of " << values.size();
}

TEST(ShortestPlain, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double v : {inf, -inf, nan, -nan, 0.0, -0.0}) {
        EXPECT_EQ(ShortestPlain(v), LibraryPlain(v));
        EXPECT_EQ(ShortestPlain(float(v)), LibraryPlain(float(v)));
    }
}

TEST(SignificantDigits, WritesWhatTheLibraryWrites) {
    std::vector<double> values = HardCases<double>();
    for (double r : testing::RandomReals<double>(30000, 20240612)) values.push_back(r);
    // Whole numbers of 16 digits, exactly halfway at the 15th, and the board's own scores.
    for (std::int64_t n = 1234567890123405; n < 1234567890124005; n += 10) values.push_back(n);
    for (int score = -32768; score <= 32767; score += 13) values.push_back(score);
    for (double v : {1e15, 1e16, 999999999999999.5, 9999999999999995.0, 0.0001, 0.00001,
                     0.000123456789012345, 1e-5, 99999.99999999999}) {
        values.push_back(v);
    }
    int differ = 0;
    for (double v : values) {
        for (int digits : {15, 1, 6, 17}) {
            const std::string want = LibraryGeneral(v, digits);
            if (SignificantDigits(v, digits) != want && ++differ <= 10) {
                ADD_FAILURE() << std::hexfloat << v << " to " << digits
                              << " digits: " << SignificantDigits(v, digits) << ", wanted " << want;
            }
        }
    }
    EXPECT_EQ(differ, 0) << "of " << values.size() << " values";
}

} // namespace
} // namespace tarvolin
