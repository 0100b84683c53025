// Every end of a game in progress saves its score into the two files.
#include <gtest/gtest.h>

#include <vector>

#include "flow/handlers.h"
#include "support/game_endings.h"
#include "support/recording_host.h"

namespace tarvolin {
namespace {

using namespace testing;

TEST(SaveHighScore, FirstGameOfANewPlayerWritesTheExactFiles) {
    InFolder t;
    t.host.env["LOGIN"] = "anna";
    Form_Load(t.g);
    // The board at start-up creates both files, empty.
    ASSERT_TRUE(t.dir.Exists(kScoresFile));
    ASSERT_TRUE(t.dir.Exists(kNamesFile));
    EXPECT_EQ(t.dir.Read(kScoresFile), "");
    EXPECT_EQ(t.dir.Read(kNamesFile), "");

    mnuNew_Click(t.g); // Medium throughout
    t.g.Score = 120;
    mnuEnd_Click(t.g);

    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "120"}})));
    EXPECT_EQ(t.dir.Read(kNamesFile), Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}})));
    EXPECT_EQ(t.dir.EntryCount(), 2u) << "a temporary file was left behind";
}

// Every way a game in progress ends saves its score: 250 points at Medium land in slot 6.
TEST(SaveHighScore, EveryEndOfAGameSavesTheScore) {
    for (const GameEnding& e : AllGameEndings()) {
        InFolder t;
        t.host.env["USERNAME"] = "anna";
        Form_Load(t.g);
        mnuNew_Click(t.g);
        t.g.Score = 250;
        e.end(t.g);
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
        TestGame t;
        t.host.folder = dir.str();
        t.host.env["NWUSERNAME"] = "zo\xc3\xab o\"neil\t";
        Form_Load(t.g);
        mnuNew_Click(t.g);
        t.g.Score = score;
        mnuEnd_Click(t.g);
        return t.g.PlayerName;
    };
    EXPECT_EQ(play(400), "ZO\xc3\xab O'NEIL");
    const std::string names = Lines(TwentyLines("\"\"", {{6, "\"ZO\xc3\xab O'NEIL\""}}));
    EXPECT_EQ(dir.Read(kNamesFile), names);

    play(300); // below the player's own 400
    EXPECT_EQ(dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "400"}})));
    play(500); // replaces it: still one entry
    EXPECT_EQ(dir.Read(kScoresFile), Lines(TwentyLines("0", {{6, "500"}})));
    EXPECT_EQ(dir.Read(kNamesFile), names);
}

} // namespace
} // namespace tarvolin
