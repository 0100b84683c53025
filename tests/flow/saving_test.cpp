// Every end of a game in progress saves its score into the two files; a save that fails is told
// to the player once a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "flow/handlers.h"
#include "model/texts.h"
#include "testkit/game_endings.h"
#include "testkit/game_under_way.h"
#include "testkit/scripted_file_calls.h"

namespace tarvolin {
namespace {

using namespace testing;

// The player's name from LOGIN alone, and from LOGNAME and USER as a Linux desktop sets them.
TEST(SaveHighScore, FirstGameOfANewPlayerWritesTheExactFiles) {
    const std::vector<Environment> sessions = {
        {{"LOGIN", "anna"}},
        {{"LOGNAME", "anna"}, {"USER", "anna"}},
    };
    for (const auto& env : sessions) {
        SCOPED_TRACE(env.begin()->first);
        GameUnderWay t(env);
        // The board at start-up created both files, empty; New Game wrote nothing.
        ASSERT_TRUE(t.dir.Exists(kScoresFile));
        ASSERT_TRUE(t.dir.Exists(kNamesFile));
        EXPECT_EQ(t.dir.Read(kScoresFile), "");
        EXPECT_EQ(t.dir.Read(kNamesFile), "");

        t.EndWith(120); // Medium throughout
        EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "120"}})));
        EXPECT_EQ(t.dir.Read(kNamesFile), Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}})));
        EXPECT_EQ(t.dir.EntryCount(), 2u) << "a temporary file was left behind";
    }
}

// Every way a game in progress ends saves its score: 250 points at Medium land in slot 6.
TEST(SaveHighScore, EveryEndOfAGameSavesTheScore) {
    for (const GameEnding& e : AllGameEndings()) {
        GameUnderWay t(Environment{{"USERNAME", "anna"}});
        t.EndWith(250, e.end);
        EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "250"}}))) << e.what;
        EXPECT_EQ(t.dir.Read(kNamesFile), Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}}))) << e.what;
    }
}

// A name from the environment with a quotation mark and UTF-8 letters is written so that it
// reads back as the same name: the next run finds the player's own entry, and the slots after
// it do not move.
TEST(SaveHighScore, UnusualNamesReadBackAsTheSamePlayer) {
    TempFolder dir;
    auto play = [&](std::int16_t score) {
        GameUnderWay t(Environment{{"NWUSERNAME", "zo\xc3\xab o\"neil\t"}}, &dir);
        t.EndWith(score);
        return t.g.PlayerName;
    };
    EXPECT_EQ(play(400), "ZO\xc3\x8b O'NEIL");
    const std::string names = Lines(TwentyLines("\"\"", {{6, "\"ZO\xc3\x8b O'NEIL\""}}));
    EXPECT_EQ(dir.Read(kNamesFile), names);

    play(300); // below the player's own 400
    EXPECT_EQ(dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "400"}})));
    play(500); // replaces it: still one entry
    EXPECT_EQ(dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "500"}})));
    EXPECT_EQ(dir.Read(kNamesFile), names);
}

// A save that fails is told once a run, whatever fails and however often; one that succeeds says
// nothing. The box names the folder and the reason. The merge is kept in memory meanwhile.
TEST(SaveHighScore, AFailedSaveIsToldOnceARun) {
    InFolder t;
    t.dir.Write("plain-file", "x");
    const std::string blocked = (t.dir.path() / "plain-file" / "scores").string();
    t.g.PlayerName = "ANNA";
    t.g.LowestSpeed = 2;
    t.host.folder = blocked;
    for (std::int16_t score : {100, 200, 300}) {
        SCOPED_TRACE(::testing::Message() << "score " << score);
        t.g.Score = score;
        SaveHighScore(t.g);
        EXPECT_TRUE(t.g.ScoresChanged);
        EXPECT_EQ(t.g.HighScores[6], score);
    }
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0], (Box{"Your high scores could not be saved in the folder\r\n" +
                                        blocked + "\r\n\r\nNot a directory.",
                                    kBoardTitle}));

    // The same run saving where it can: the files are written, no further box.
    t.host.folder = t.dir.str();
    t.g.Score = 400;
    SaveHighScore(t.g);
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "400"}})));
    EXPECT_EQ(t.host.boxes.size(), 1u);
}

// A score file that cannot be read is not written over, and the box says which file it is. The
// files stay as they were.
TEST(SaveHighScore, TheBoxNamesAFileThatCannotBeRead) {
    InFolder t;
    const std::string scores = Lines(TwentyLines("0", {{6, "700"}}));
    t.dir.Write(kScoresFile, scores);
    std::filesystem::create_directory(t.dir.path() / kNamesFile);
    t.g.PlayerName = "ANNA";
    t.g.LowestSpeed = 2;
    t.g.Score = 900;
    SaveHighScore(t.g);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].text, "Your high scores could not be saved in the folder\r\n" +
                                        t.dir.str() +
                                        "\r\n\r\nTarvolin-Names.txt could not be read: Is a "
                                        "directory.");
    EXPECT_EQ(t.dir.Read(kScoresFile), scores);
}

// A save whose new table is decided on the disk, but whose last rename fails: the box says the
// scores were saved and that the save is finished at the next start, which is what happens; the
// board meanwhile already lists the new score.
TEST(SaveHighScore, ASaveLeftUnfinishedIsToldAsSaved) {
    auto play = [](InFolder& t) {
        t.g.PlayerName = "ANNA";
        t.g.LowestSpeed = 2;
        t.g.Score = 900;
        SaveHighScore(t.g);
    };
    int lastRename = 0;
    {
        InFolder probe;
        ScriptedFileCalls counting;
        play(probe);
        for (int at = 1; at <= counting.Count(); ++at) {
            if (counting.Call(at).starts_with("rename ")) lastRename = at;
        }
    }
    ASSERT_GT(lastRename, 0);
    InFolder t;
    {
        ScriptedFileCalls failing;
        failing.FailAt(lastRename, EIO);
        play(t);
    }
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].text, "Your high scores were saved in the folder\r\n" + t.dir.str() +
                                        "\r\n\r\nInput/output error.\r\n\r\nThe game finishes "
                                        "the save the next time it starts.");
    mnuHigh_Click(t.g); // the next turn at the table finishes it
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "900"}})));
    EXPECT_EQ(t.dir.Read(kNamesFile), Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}})));
    EXPECT_EQ(t.dir.EntryCount(), 2u);
}

} // namespace
} // namespace tarvolin
