// The high-score board: its two texts, what it makes of missing, short and damaged files, and
// how it treats the game it interrupts.
#include <gtest/gtest.h>

#include <vector>

#include "flow/game_flow.h"
#include "flow/handlers.h"
#include "flow/levels.h"
#include "scores/board.h"
#include "support/recording_host.h"
#include "temp_folder.h"

namespace tarvolin {
namespace {

using testing::Box;
using testing::kNamesFile;
using testing::kScoresFile;
using testing::Lines;
using testing::RecordingHost;
using testing::TempFolder;
using testing::TestGame;

// ---- Fixtures ---------------------------------------------------------------------------------

const std::string kHeader = "Your high score will be saved under the\r\n"
                            "LOWEST ball speed used at ANY time.\r\n\r\n\r\n";

// An entry line with its line break: position, the score column as shown, the name.
std::string EntryLine(int p, const std::string& score, const std::string& name) {
    return "# " + std::to_string(p) + std::string(15, ' ') + score + "\t" + std::string(9, ' ') +
           name + "\r\n";
}

// Five entries numbered 1 to 5 that all show the same score and name.
std::string FiveAlike(const std::string& score, const std::string& name) {
    std::string out;
    for (int p = 1; p <= 5; ++p) out += EntryLine(p, score, name);
    return out;
}

std::string FirstText(const std::string& slow, const std::string& medium) {
    return kHeader + "SLOW\r\n" + slow + "\r\nMEDIUM\r\n" + medium +
           "\r\n\r\nClick OK for more high scores...";
}
std::string SecondText(const std::string& fast, const std::string& veryFast) {
    return kHeader + "FAST\r\n" + fast + "\r\nVERY FAST\r\n" + veryFast +
           "\r\n\r\nClick OK to play the game...";
}

// The Slow block's entry lines of the first text.
std::string SlowLines(const BoardTexts& t) {
    const std::size_t from = t.first.find("SLOW\r\n") + 6;
    return t.first.substr(from, t.first.find("\r\nMEDIUM") - from);
}

struct InFolder : TestGame {
    TempFolder dir;
    InFolder() { host.folder = dir.str(); }
};

// ---- Texts ------------------------------------------------------------------------------------

TEST(BoardTexts, EntryLineIsThirtySevenCharacters) {
    const std::string line = EntryLine(1, " 1500", "ANNA");
    EXPECT_EQ(line, "# 1                1500\t         ANNA\r\n");
    EXPECT_EQ(line.size(), 37u + 2u);
}

TEST(BoardTexts, ListsTheWholeTableInTwoBoxes) {
    InFolder t;
    t.dir.Write(kScoresFile, Lines(std::vector<std::string>{
                                 "1500", "980", "0", "0", "0", "2210", "1730", "640", "0", "0",
                                 "0",    "0",   "0", "0", "0", "0",    "0",    "0",   "0", "0"}));
    t.dir.Write(kNamesFile,
                Lines(std::vector<std::string>{
                    "\"ANNA\"", "\"BORIS\"", "\"\"", "\"\"", "\"\"",        "\"CARL\"", "\"ANNA\"",
                    "\"DORA\"", "\"\"",      "\"\"", "\"\"", "\"\"",        "\"\"",     "\"\"",
                    "\"\"",     "\"\"",      "\"\"", "\"\"", "\"UNKNOWN\"", "\"\""}));
    mnuHigh_Click(t.g);

    const std::string slow = EntryLine(1, " 1500", "ANNA") + EntryLine(2, " 980", "BORIS") +
                             EntryLine(3, " 0", "UNKNOWN") + EntryLine(4, " 0", "UNKNOWN") +
                             EntryLine(5, " 0", "UNKNOWN");
    const std::string medium = EntryLine(1, " 2210", "CARL") + EntryLine(2, " 1730", "ANNA") +
                               EntryLine(3, " 640", "DORA") + EntryLine(4, " 0", "UNKNOWN") +
                               EntryLine(5, " 0", "UNKNOWN");
    // A name stored as the text UNKNOWN looks exactly like an empty one.
    const std::string empty = FiveAlike(" 0", "UNKNOWN");
    const std::vector<Box> want = {{FirstText(slow, medium), "Tarvolin High Scores"},
                                   {SecondText(empty, empty), "Tarvolin High Scores"}};
    EXPECT_EQ(t.host.boxes, want);

    // The first box line by line, as the player reads it.
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = want[0].text.find("\r\n", from)) != std::string::npos;
         from = at + 2) {
        lines.push_back(want[0].text.substr(from, at - from));
    }
    lines.push_back(want[0].text.substr(from));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[4], "SLOW");
    EXPECT_EQ(lines[11], "MEDIUM");
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[19], "Click OK for more high scores...");
}

// With no files the board creates both, empty, and shows score 0 and UNKNOWN everywhere.
TEST(BoardTexts, MissingFilesAreCreatedAndShowZeroAndUnknown) {
    InFolder t;
    Form_Load(t.g);
    EXPECT_EQ(t.dir.Read(kScoresFile), "");
    EXPECT_EQ(t.dir.Read(kNamesFile), "");
    EXPECT_TRUE(t.dir.Exists(kScoresFile) && t.dir.Exists(kNamesFile));
    const std::string all = FiveAlike(" 0", "UNKNOWN");
    const std::vector<Box> want = {{FirstText(all, all), "Tarvolin High Scores"},
                                   {SecondText(all, all), "Tarvolin High Scores"}};
    EXPECT_EQ(t.host.boxes, want);
}

// A read past the end of a file keeps the last value: the score for the rest of the run (even
// into the next display), the name for the rest of this display only.
TEST(BoardTexts, ShortFilesRepeatTheLastScoreAndName) {
    BoardValue BoardScore;
    BoardTexts t = BuildBoardTexts("1500\r\n", "\"ANNA\"\r\n", BoardScore);
    const std::string anna = FiveAlike(" 1500", "ANNA");
    EXPECT_EQ(t.first, FirstText(anna, anna));
    EXPECT_EQ(t.second, SecondText(anna, anna));
    ASSERT_TRUE(std::holds_alternative<double>(BoardScore));
    EXPECT_EQ(std::get<double>(BoardScore), 1500);

    t = BuildBoardTexts("", "", BoardScore);
    const std::string kept = FiveAlike(" 1500", "UNKNOWN");
    EXPECT_EQ(t.first, FirstText(kept, kept));
    EXPECT_EQ(t.second, SecondText(kept, kept));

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
    EXPECT_EQ(t.first, FirstText("", ""));
    EXPECT_EQ(t.second, SecondText("", ""));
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

// Binary bytes, a very long line, a missing quotation mark and more than twenty lines in the
// scores file, and a directory where the names file belongs: the good entries are all shown.
TEST(BoardTexts, DamagedFilesShowTheirGoodEntries) {
    InFolder t;
    std::vector<std::string> scores = {"1500", std::string(1 << 20, 'z'),
                                       std::string("\x00\x01\xfe\xff", 4), "\"700", "640"};
    for (int k = 0; k < 30; ++k) scores.push_back("1");
    t.dir.Write(kScoresFile, Lines(scores));
    std::filesystem::create_directory(t.dir.path() / kNamesFile);
    mnuHigh_Click(t.g);

    ASSERT_EQ(t.host.boxes.size(), 2u);
    const std::string slow = EntryLine(1, " 1500", "UNKNOWN") + EntryLine(4, " 700", "UNKNOWN") +
                             EntryLine(5, " 640", "UNKNOWN");
    const std::string ones = FiveAlike(" 1", "UNKNOWN");
    EXPECT_EQ(t.host.boxes[0].text, FirstText(slow, ones));
    EXPECT_EQ(t.host.boxes[1].text, SecondText(ones, ones));
    EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() / kNamesFile));
}

// ---- The board and the game -------------------------------------------------------------------

// Records, at each box, whether the game stood paused.
struct PeekingHost : RecordingHost {
    Game* game = nullptr;
    std::vector<bool> pausedAtBox;
    void ShowMessage(const std::string& text, const std::string& title) override {
        pausedAtBox.push_back(game->mnuPause.Checked && game->lblPaused.Visible &&
                              !game->imgPaddle.Visible && !game->GameRunning);
        RecordingHost::ShowMessage(text, title);
    }
};

TEST(Board, PausesARunningGameWhichStaysPaused) {
    PeekingHost host;
    Game g(host);
    host.game = &g;
    Form_Load(g);
    mnuNew_Click(g);
    host.pausedAtBox.clear();
    mnuHigh_Click(g);
    EXPECT_EQ(host.pausedAtBox, (std::vector<bool>{true, true}));
    EXPECT_TRUE(g.mnuPause.Checked);
    EXPECT_FALSE(g.GameRunning);
}

TEST(Board, LeavesAGameWaitingForSpaceWaiting) {
    TestGame t;
    Form_Load(t.g);
    mnuNew_Click(t.g);
    t.g.lblContinue.Visible = true; // a ball was lost: GameRunning stays set
    mnuHigh_Click(t.g);
    EXPECT_FALSE(t.g.mnuPause.Checked);
    EXPECT_TRUE(t.g.GameRunning);
    EXPECT_TRUE(t.g.lblContinue.Visible);
    EXPECT_EQ(t.host.boxes.size(), 4u);
}

// The board that follows "Game Over!" or the victory box already lists the score End Game has
// just saved.
TEST(Board, AfterTheEndOfAGameListsTheNewScore) {
    struct Ending {
        const char* what;
        void (*end)(Game&);
    };
    const std::vector<Ending> endings = {
        {"Game Over", GameOver},
        {"victory",
         [](Game& g) {
             g.Level = 45;
             CompleteLevel(g);
         }},
    };
    for (const auto& e : endings) {
        InFolder t;
        t.host.env["LOGIN"] = "anna";
        Form_Load(t.g);
        mnuNew_Click(t.g);
        t.g.Score = 120;
        e.end(t.g);
        ASSERT_EQ(t.host.boxes.size(), 5u) << e.what;
        EXPECT_EQ(t.host.boxes[2].title, "TARVOLIN!!!") << e.what;
        const std::string medium = EntryLine(1, " 120", "ANNA") + EntryLine(2, " 0", "UNKNOWN") +
                                   EntryLine(3, " 0", "UNKNOWN") + EntryLine(4, " 0", "UNKNOWN") +
                                   EntryLine(5, " 0", "UNKNOWN");
        EXPECT_EQ(t.host.boxes[3].text, FirstText(FiveAlike(" 0", "UNKNOWN"), medium)) << e.what;
        EXPECT_EQ(t.host.boxes[4].title, "Tarvolin High Scores") << e.what;
    }
}

} // namespace
} // namespace tarvolin
