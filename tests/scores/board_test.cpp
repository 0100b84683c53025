// The high-score board's texts: what it makes of the two files' bytes, short and damaged ones
// included.
#include <gtest/gtest.h>

#include <vector>

#include "scores/board.h"
#include "testkit/board_text.h"
#include "testkit/temp_folder.h"

namespace tarvolin {
namespace {

using namespace testing;

// The Slow block's entry lines of the first text.
std::string SlowLines(const BoardTexts& t) {
    const std::size_t from = t[0].find("SLOW\r\n") + 6;
    return t[0].substr(from, t[0].find("\r\nMEDIUM") - from);
}

// ---- Texts ------------------------------------------------------------------------------------

TEST(BoardTexts, EntryLineIsThirtySevenCharacters) {
    const std::string line = EntryLine(1, " 1500", "ANNA");
    EXPECT_EQ(line, "# 1                1500\t         ANNA\r\n");
    EXPECT_EQ(line.size(), 37u + 2u);
}

// A read past the end of a file keeps the last value: the score for the rest of the run (even
// into the next display), the name for the rest of this display only.
TEST(BoardTexts, ShortFilesRepeatTheLastScoreAndName) {
    BoardValue BoardScore;
    BoardTexts t = BuildBoardTexts("1500\r\n", "\"ANNA\"\r\n", BoardScore);
    ASSERT_EQ(t.size(), 2u);
    const std::string anna = FiveAlike(" 1500", "ANNA");
    EXPECT_EQ(t[0], FirstText(anna, anna));
    EXPECT_EQ(t[1], SecondText(anna, anna));
    ASSERT_TRUE(std::holds_alternative<double>(BoardScore));
    EXPECT_EQ(std::get<double>(BoardScore), 1500);

    t = BuildBoardTexts("", "", BoardScore);
    const std::string kept = FiveAlike(" 1500", "UNKNOWN");
    EXPECT_EQ(t[0], FirstText(kept, kept));
    EXPECT_EQ(t[1], SecondText(kept, kept));

    // An empty name read mid-file shows UNKNOWN, and so does every entry after the end.
    t = BuildBoardTexts("", "\"ANNA\"\r\n\"\"\r\n", BoardScore);
    EXPECT_EQ(SlowLines(t), EntryLine(1, " 1500", "ANNA") + EntryLine(2, " 1500", "UNKNOWN") +
                                EntryLine(3, " 1500", "UNKNOWN") +
                                EntryLine(4, " 1500", "UNKNOWN") +
                                EntryLine(5, " 1500", "UNKNOWN"));
}

// How each kind of score field is shown in the second Slow entry; nothing: the line is left out.
TEST(BoardTexts, ScoreFieldsAndLeftOutLines) {
    struct Case {
        std::string field;
        std::optional<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"980", " 980"},
        {"0", " 0"},
        {"", " 0"},
        {"   42  ", " 42"},
        {"-5", "-5"},
        {"12.5", " 12.5"},
        {"99999", " 99999"},
        {"1E20", " 1E+20"},
        {"\"12\"", " 12"},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"\"\"", std::nullopt},
        {"#NULL#", std::nullopt},
    };
    for (const auto& c : cases) {
        BoardValue BoardScore;
        const std::string scores = "1500\r\n" + c.field + "\r\n300\r\n200\r\n100\r\n";
        const std::string names = Lines(std::vector<std::string>{"A", "B", "C", "D", "E"});
        const std::string want =
            EntryLine(1, " 1500", "A") + (c.shown ? EntryLine(2, *c.shown, "B") : "") +
            EntryLine(3, " 300", "C") + EntryLine(4, " 200", "D") + EntryLine(5, " 100", "E");
        EXPECT_EQ(SlowLines(BuildBoardTexts(scores, names, BoardScore)), want) << c.field;
    }

    // A text read last stays in BoardScore, so every entry past the end is left out too.
    BoardValue BoardScore;
    BoardTexts t = BuildBoardTexts("abc\r\n", "", BoardScore);
    EXPECT_EQ(t[0], FirstText("", ""));
    EXPECT_EQ(t[1], SecondText("", ""));
}

TEST(BoardTexts, NumbersShowWithALeadingBlankUnlessNegative) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, " 0"},        {-0.0, " 0"},     {1500, " 1500"},
        {-3, "-3"},       {12.5, " 12.5"},  {0.1 + 0.2, " 0.3"},
        {1e20, " 1E+20"}, {1e-5, " 1E-05"}, {123456789012345, " 123456789012345"},
        {-2.25, "-2.25"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(BoardNumber(value), text) << value;
}

} // namespace
} // namespace tarvolin
