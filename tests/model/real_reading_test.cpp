// Decimal numbers read as reals: the game's own reader must find exactly the value, and the same
// range errors, that the C++ library's std::from_chars finds here, since the WebAssembly build has
// no floating from_chars and both builds must read the same value from the same text.
#include "model/real_reading.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "testkit/random_reals.h"

namespace tarvolin {
namespace {

// std::from_chars on the whole text, in the reader's terms.
template <typename Real>
Reading LibraryReading(const std::string& text, Real& value) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) return Reading::OutOfRange;
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return Reading::NotANumber;
    return Reading::Number;
}

// Compares the reader with the library on every text; returns how many differ, after reporting
// the first few.
template <typename Real>
int Differences(const std::vector<std::string>& texts) {
    int differ = 0;
    for (const std::string& text : texts) {
        Real want = -7, got = -7;
        const Reading wanted = LibraryReading(text, want);
        const Reading read = ReadDecimal(text, got);
        // Out of range, std::from_chars leaves the value alone; the reader gives the rounded one.
        const bool same = read == wanted && (read != Reading::Number ||
                                             std::bit_cast<std::uint64_t>(double(got)) ==
                                                 std::bit_cast<std::uint64_t>(double(want)));
        if (!same && ++differ <= 10) {
            ADD_FAILURE() << "'" << text.substr(0, 60) << "' (" << text.size() << " bytes): read "
                          << int(read) << " " << std::hexfloat << got << ", wanted " << int(wanted)
                          << " " << want;
        }
    }
    return differ;
}

std::string Exact(long double v) {
    // glibc's printf writes the exact digits of a long double, which holds every value halfway
    // between two doubles.
    char buf[6000];
    std::snprintf(buf, sizeof buf, "%.1200Le", v);
    std::string s = buf;
    // Trailing zeros of the digits go, so that a changed last digit changes the value.
    const std::size_t e = s.find('e');
    std::size_t end = s.find_last_not_of('0', e - 1) + 1;
    if (s[end - 1] == '.') --end;
    return s.substr(0, end) + s.substr(e);
}

// The same decimal with one more digit 1 past its last (a hair above), or with its last digit one
// lower (a hair below, for a last digit above 0).
std::string Above(const std::string& s) {
    const std::size_t e = s.find('e');
    const std::string digits = s.substr(0, e);
    return digits + (digits.find('.') == std::string::npos ? ".1" : "1") + s.substr(e);
}
std::string Below(std::string s) {
    const std::size_t e = s.find('e');
    if (s[e - 1] > '0' && s[e - 1] <= '9') --s[e - 1];
    return s;
}

// Texts around every halfway point between neighbours of the type: the exact point (a tie), a hair
// above and a hair below, and the shortest texts of both neighbours.
template <typename Real>
std::vector<std::string> AroundHalfways(const std::vector<Real>& values) {
    std::vector<std::string> texts;
    for (Real v : values) {
        const Real next = std::nextafter(v, std::numeric_limits<Real>::infinity());
        const long double half = (static_cast<long double>(v) + next) / 2;
        const std::string exact = Exact(half);
        texts.insert(texts.end(), {exact, Above(exact), Below(exact)});
        char buf[100];
        texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        // A long tail of zeros then a 1, past the reader's kept digits.
        texts.push_back(exact.substr(0, exact.find('e')) + std::string(900, '0') + "1" +
                        exact.substr(exact.find('e')));
    }
    return texts;
}

template <typename Real>
std::vector<Real> Extremes() {
    using L = std::numeric_limits<Real>;
    std::vector<Real> v = {L::denorm_min(), L::min(), std::nextafter(L::max(), Real(0)),
                           Real(0.1),       Real(1),  Real(1e23)};
    for (int e = L::min_exponent - L::digits; e < L::max_exponent - 1; e += 3) {
        v.push_back(std::ldexp(Real(1), e));
        v.push_back(std::nextafter(std::ldexp(Real(1), e), Real(0)));
    }
    return v;
}

// Texts from the game's own use (the score files, the runner's `set`) and the hard edges.
const std::vector<std::string> kTexts = {"0",
                                         "-0",
                                         "0.0",
                                         "00012",
                                         "1",
                                         "-1",
                                         "7.5",
                                         "-41.5",
                                         "2.5e1",
                                         "1E5",
                                         "1e+5",
                                         "1e-5",
                                         ".5",
                                         "5.",
                                         "-.5",
                                         "0.1",
                                         "32767",
                                         "-32768",
                                         "32767.5",
                                         "1e308",
                                         "1.7976931348623157e308",
                                         "1.7976931348623158e308",
                                         "1.7976931348623159e308",
                                         "1e309",
                                         "1e400",
                                         "4.9e-324",
                                         "4e-324",
                                         "3e-324",
                                         "2.5e-324",
                                         "2.4703282292062328e-324",
                                         "2.4703282292062327e-324",
                                         "2e-324",
                                         "1e-400",
                                         "1e-310",
                                         "2.2250738585072011e-308",
                                         "2.2250738585072012e-308",
                                         "3.4028235e38",
                                         "3.4028236e38",
                                         "3.40282357e38",
                                         "3.4028235677973366e38",
                                         "1e39",
                                         "1e-45",
                                         "1.4e-45",
                                         "7.1e-46",
                                         "7e-46",
                                         "1e-50",
                                         "1.17549435e-38",
                                         "16777217",
                                         "16777219",
                                         "9007199254740993",
                                         "0e999999999999",
                                         "1e999999999999",
                                         "1e-999999999999",
                                         "0.000000000000000000000000001e27",
                                         "123456789012345678901234567890e-30",
                                         "",
                                         "-",
                                         ".",
                                         "e5",
                                         "1e",
                                         "1e+",
                                         "1e-",
                                         "+1",
                                         " 1",
                                         "1 ",
                                         "1.2.3",
                                         "0x1p3",
                                         "1,5",
                                         "1e5.5",
                                         "--1",
                                         "1-",
                                         "١",
                                         "12a"};

TEST(ReadDecimal, ReadsWhatTheLibraryReadsOnHardTexts) {
    EXPECT_EQ(Differences<double>(kTexts), 0);
    EXPECT_EQ(Differences<float>(kTexts), 0);
}

TEST(ReadDecimal, RoundsEveryHalfwayPointAsTheLibraryDoes) {
    std::vector<double> doubles = Extremes<double>();
    for (double r : testing::RandomReals<double>(1500, 77)) doubles.push_back(std::fabs(r));
    EXPECT_EQ(Differences<double>(AroundHalfways<double>(doubles)), 0);

    std::vector<float> floats = Extremes<float>();
    for (float r : testing::RandomReals<float>(10000, 77)) floats.push_back(std::fabs(r));
    EXPECT_EQ(Differences<float>(AroundHalfways<float>(floats)), 0);
}

// Short random decimals, as people and programs write them: up to 25 digits, a point anywhere,
// an exponent or none.
TEST(ReadDecimal, ReadsWhatTheLibraryReadsOnRandomDecimals) {
    std::mt19937_64 random(5);
    std::vector<std::string> texts;
    for (int i = 0; i < 100000; ++i) {
        std::string s = random() % 4 == 0 ? "-" : "";
        const int length = 1 + static_cast<int>(random() % 25);
        const int point = static_cast<int>(random() % (length + 2));
        for (int k = 0; k < length; ++k) {
            if (k == point) s += '.';
            s += static_cast<char>('0' + random() % 10);
        }
        if (random() % 2) s += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        texts.push_back(s);
    }
    EXPECT_EQ(Differences<double>(texts), 0);
    EXPECT_EQ(Differences<float>(texts), 0);
}

// Out of range, the value is what strtod gives: infinite, or zero, with the number's sign.
TEST(ReadDecimal, OutOfRangeGivesInfinityOrZero) {
    double d = 0;
    EXPECT_EQ(ReadDecimal("-1e400", d), Reading::OutOfRange);
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadDecimal("1e-400", d), Reading::OutOfRange);
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(std::signbit(d));
    float f = 0;
    EXPECT_EQ(ReadDecimal("-1e-50", f), Reading::OutOfRange);
    EXPECT_TRUE(f == 0.0f && std::signbit(f));
    f = 3;
    EXPECT_EQ(ReadDecimal("inf", f), Reading::NotANumber);
    EXPECT_EQ(ReadDecimal("nan", f), Reading::NotANumber);
    EXPECT_EQ(f, 3.0f);
}

} // namespace
} // namespace tarvolin
