#include "model/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvolin {
namespace {

TEST(Numeric, CIntRoundsHalvesToEven) {
    const std::pair<double, int> cases[] = {{16.5, 16}, {17.5, 18},   {-41.5, -42}, {46.5, 46},
                                            {49.5, 50}, {-16.5, -16}, {22.5, 22},   {23.5, 24},
                                            {67.5, 68}, {64.5, 64},   {17.51, 18},  {-9.37, -9},
                                            {0.49, 0},  {-0.5, 0},    {66.67, 67}};
    for (auto [x, want] : cases) EXPECT_EQ(CInt(x), want) << x;
}

TEST(Numeric, SumIsRoundedToSinglePrecisionBeforeComparing) {
    // 16777217 is not a single-precision value: the rounded sum equals 16777216.
    EXPECT_EQ(SumF(16777216.0, 1.0), 16777216.0f);
    EXPECT_FALSE(SumF(16777216.0, 1.0) > 16777216.0f);
}

// The 32-bit counters wrap round at their limit instead of overflowing.
TEST(Numeric, Next32CountsOnAndWrapsAtTheLimit) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 1}, {-1, 0}, {2147483646, 2147483647}, {2147483647, -2147483647 - 1}};
    for (auto [n, want] : cases) EXPECT_EQ(Next32(n), want) << n;
}

TEST(Numeric, RealsPrintInShortestPlainDecimal) {
    const std::pair<float, const char*> cases[] = {
        {1458.0f, "1458"},      {-660.0f, "-660"}, {5443.5f, "5443.5"},      {0.0f, "0"},
        {-0.0f, "0"},           {0.1f, "0.1"},     {1e-7f, "0.0000001"},     {7635.0f, "7635"},
        {1e10f, "10000000000"}, {972.0f, "972"},   {1458.6666f, "1458.6666"}};
    for (auto [v, want] : cases) EXPECT_EQ(FormatReal(v), want) << want;
}

TEST(Numeric, CaptionsReadAsNumbers) {
    const std::pair<const char*, double> cases[] = {{"1", 1},    {"45", 45},  {" 12", 12},
                                                    {"7abc", 7}, {"", 0},     {"abc", 0},
                                                    {"-3", -3},  {"2.5", 2.5}};
    for (auto [text, want] : cases) EXPECT_EQ(CaptionValue(text), want) << text;
    EXPECT_EQ(NumberCaption(46), "46");
    EXPECT_EQ(NumberCaption(3.5), "3.5");
}

// Only a script's `set` can make a caption so long. A number too large for a double reads as
// infinite and one too small as zero, as strtod reads them, and a caption of any size is written
// in full: a 64-byte buffer once cut it to bytes that were never written.
TEST(Numeric, CaptionsOfAnySize) {
    EXPECT_EQ(CaptionValue("1" + std::string(400, '0')), HUGE_VAL);
    EXPECT_EQ(CaptionValue("-0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(CaptionValue("+5"), 5.0);
    EXPECT_EQ(NumberCaption(1e70),
              "10000000000000000725314363815292351261583744096465219555182101554790400");
    EXPECT_EQ(NumberCaption(HUGE_VAL), "inf");
}

} // namespace
} // namespace tarvolin
