// High Scores: the board the window shows, read from the files at that moment, and how it treats
// the game it interrupts.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "flow/handlers.h"
#include "model/speeds.h"
#include "model/texts.h"
#include "scores/pending.h"
#include "testkit/board_text.h"
#include "testkit/game_endings.h"
#include "testkit/game_under_way.h"

namespace tarvolin {
namespace {

using namespace testing;

TEST(Board, ListsTheWholeTableInTwoBoxes) {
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
    const std::vector<Box> want = {{FirstText(slow, medium), kBoardTitle},
                                   {SecondText(empty, empty), kBoardTitle}};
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
    EXPECT_EQ(lines[4], kBallSpeeds[0].heading);
    EXPECT_EQ(lines[11], kBallSpeeds[1].heading);
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[19], kBoardMorePrompt);
}

// With no files the board creates both, empty, and shows score 0 and UNKNOWN everywhere.
TEST(Board, MissingFilesAreCreatedAndShowZeroAndUnknown) {
    InFolder t;
    Form_Load(t.g);
    EXPECT_EQ(t.dir.Read(kScoresFile), "");
    EXPECT_EQ(t.dir.Read(kNamesFile), "");
    EXPECT_TRUE(t.dir.Exists(kScoresFile) && t.dir.Exists(kNamesFile));
    const std::string all = FiveAlike(" 0", "UNKNOWN");
    const std::vector<Box> want = {{FirstText(all, all), kBoardTitle},
                                   {SecondText(all, all), kBoardTitle}};
    EXPECT_EQ(t.host.boxes, want);
}

// Binary bytes, a very long line, a missing quotation mark and more than twenty lines in the
// scores file, and a directory where the names file belongs: the good entries are all shown.
TEST(Board, DamagedFilesShowTheirGoodEntries) {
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

// A byte-order mark an editor left at the start of either file, and a 1 MiB name: the first
// entry reads 900 and ANNA, and the long name is shown as its first 255 characters.
TEST(Board, AByteOrderMarkAndAHugeName) {
    InFolder t;
    const std::string bom = "\xef\xbb\xbf", huge(1 << 20, 'W');
    t.dir.Write(kScoresFile, bom + Lines(TwentyLines("0", {{1, "900"}, {2, "800"}})));
    t.dir.Write(kNamesFile,
                bom + Lines(TwentyLines("\"\"", {{1, "\"ANNA\""}, {2, '"' + huge + '"'}})));
    mnuHigh_Click(t.g);
    ASSERT_EQ(t.host.boxes.size(), 2u);
    const std::string slow = EntryLine(1, " 900", "ANNA") +
                             EntryLine(2, " 800", std::string(255, 'W')) +
                             EntryLine(3, " 0", "UNKNOWN") + EntryLine(4, " 0", "UNKNOWN") +
                             EntryLine(5, " 0", "UNKNOWN");
    EXPECT_EQ(t.host.boxes[0].text, FirstText(slow, FiveAlike(" 0", "UNKNOWN")));
}

// Entries that other copies left waiting for the lock are merged into the files by the board,
// which lists them; the window's own table, score, name and ScoresChanged stay as they were,
// for they belong to this window's next save.
TEST(Board, MergesWaitingEntriesWithoutTouchingTheGame) {
    InFolder t;
    t.dir.Write(kScoresFile, Lines(TwentyLines("0", {{6, "700"}})));
    t.dir.Write(kNamesFile, Lines(TwentyLines("\"\"", {{6, "\"CARL\""}})));
    ASSERT_FALSE(WritePendingEntry(t.dir.str(), {NewEntryKey(), 2, 900, "ANNA", {}}));
    t.g.PlayerName = "DORA";
    t.g.Score = 40;
    t.g.ScoresChanged = true;
    t.g.HighScores[6] = 5;
    t.g.HighScoreNames[6] = "EVA";
    const Model before = t.g;
    mnuHigh_Click(t.g);
    ASSERT_EQ(t.host.boxes.size(), 2u);
    const std::string medium = EntryLine(1, " 900", "ANNA") + EntryLine(2, " 700", "CARL") +
                               EntryLine(3, " 0", "UNKNOWN") + EntryLine(4, " 0", "UNKNOWN") +
                               EntryLine(5, " 0", "UNKNOWN");
    EXPECT_EQ(t.host.boxes[0].text, FirstText(FiveAlike(" 0", "UNKNOWN"), medium));
    Model after = t.g;
    after.BoardScore = before.BoardScore; // the board's own value
    EXPECT_TRUE(after == before);
    EXPECT_EQ(t.dir.Read(kNamesFile),
              Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}, {7, "\"CARL\""}})));
    EXPECT_EQ(t.dir.EntryCount(), 2u);
}

// ---- The board and the game -------------------------------------------------------------------

// Records, at each box, whether the game stood paused.
struct PeekingHost : LoggingHost {
    Game* game = nullptr;
    std::vector<bool> pausedAtBox;
    void ShowMessage(const std::string& text, const std::string& title) override {
        pausedAtBox.push_back(game->mnuPause.Checked && game->lblPaused.Visible &&
                              !game->imgPaddle.Visible && !game->GameRunning);
        LoggingHost::ShowMessage(text, title);
    }
};

// Entries that waited for the lock and cannot be written now (a folder in place of the names
// file) wait on, and are not lost; the player hears of it once a run, before the board, which
// shows the table as it is.
TEST(Board, WaitingEntriesThatCannotBeWrittenAreToldOnce) {
    InFolder t;
    t.dir.Write(kScoresFile, Lines(TwentyLines("0", {{6, "700"}})));
    std::filesystem::create_directory(t.dir.path() / kNamesFile);
    ASSERT_FALSE(WritePendingEntry(t.dir.str(), {NewEntryKey(), 2, 900, "ANNA", {}}));
    mnuHigh_Click(t.g);
    mnuHigh_Click(t.g);
    ASSERT_EQ(t.host.boxes.size(), 5u);
    EXPECT_EQ(
        t.host.boxes[0],
        (Box{"High scores that were waiting could not be added in the folder\r\n" + t.dir.str() +
                 "\r\n\r\nTarvolin-Names.txt could not be read: Is a directory.\r\n\r\n"
                 "They wait there and are added later.",
             "Tarvolin High Scores"}));
    const std::string medium = EntryLine(1, " 700", "UNKNOWN") + EntryLine(2, " 0", "UNKNOWN") +
                               EntryLine(3, " 0", "UNKNOWN") + EntryLine(4, " 0", "UNKNOWN") +
                               EntryLine(5, " 0", "UNKNOWN");
    EXPECT_EQ(t.host.boxes[1].text, FirstText(FiveAlike(" 0", "UNKNOWN"), medium));
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "700"}})));
    EXPECT_EQ(t.dir.EntryCount(), 3u); // the entry still waits
}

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
    for (const GameEnding& e : EndingsWithTheBoard()) {
        GameUnderWay t(Environment{{"LOGIN", "anna"}});
        t.EndWith(120, e.end);
        ASSERT_EQ(t.host.boxes.size(), 5u) << e.what;
        EXPECT_EQ(t.host.boxes[2].title, kGameBoxTitle) << e.what;
        const std::string medium = EntryLine(1, " 120", "ANNA") + EntryLine(2, " 0", "UNKNOWN") +
                                   EntryLine(3, " 0", "UNKNOWN") + EntryLine(4, " 0", "UNKNOWN") +
                                   EntryLine(5, " 0", "UNKNOWN");
        EXPECT_EQ(t.host.boxes[3].text, FirstText(FiveAlike(" 0", "UNKNOWN"), medium)) << e.what;
        EXPECT_EQ(t.host.boxes[4].title, kBoardTitle) << e.what;
    }
}

} // namespace
} // namespace tarvolin
