// New Game, Pause, End Game, Game Over and quitting.
#include <gtest/gtest.h>

#include <functional>

#include "flow/handlers.h"
#include "model/texts.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

using testing::TestGame;

// Fixture that has already run Form_Load and then emptied the host's box log, so a test sees only
// the boxes its own steps open.
struct Loaded : TestGame {
    Loaded() {
        Form_Load(g);
        host.boxes.clear();
    }
};

TEST(NewGame, LaysLevelOneWithThreeBallsAndRuns) {
    Loaded t;
    // Leftovers New Game must undo: a sixth ball shown far off, and a brick in row 3 hidden.
    t.g.imgBall[5].Visible = true; // left over from a long game
    t.g.imgBall[5].Left = 4000;
    t.g.Image3[2].Visible = false;
    // The speed picked before New Game carries into it and shows up below as LowestSpeed 3.
    mnuFast_Click(t.g);
    mnuNew_Click(t.g);
    const Game& g = t.g;
    EXPECT_TRUE(g.GameRunning);
    EXPECT_TRUE(g.mnuEnd.Enabled);
    EXPECT_TRUE(g.mnuPause.Enabled);
    EXPECT_FALSE(g.mnuPause.Checked);
    EXPECT_EQ(g.WindowPointer, MousePointer::hidden);
    EXPECT_EQ(g.WindowPicture, Picture::imgBack1);
    EXPECT_EQ(g.Level, 1);
    EXPECT_EQ(g.lblLevel.Caption, "1");
    EXPECT_EQ(g.lblScore.Caption, "0");
    EXPECT_EQ(g.BallDX, -64);
    EXPECT_EQ(g.BallDY, 64);
    EXPECT_EQ(g.LowestSpeed, 3);
    EXPECT_TRUE(g.imgPaddle.Visible);
    EXPECT_EQ(g.imgPaddle.Left, 4500);
    EXPECT_EQ(g.imgPaddle.Width, 2187);
    // Only balls 0 to 2 are shown: 0 and 1 sit as the reserve at 1755 + 360 * i (1755, 2115), and
    // ball 2, the one to serve, is checked on its own below.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g.imgBall[i].Visible, i < 3) << i;
        if (i != 2) {
            EXPECT_EQ(g.imgBall[i].Left, 1755 + 360 * i) << i;
        }
    }
    EXPECT_EQ(g.imgBall[2].Left, 5443.5f);
    EXPECT_EQ(g.imgBall[2].Top, 7635);
    EXPECT_TRUE(g.Image3[2].Visible);
    EXPECT_TRUE(t.host.boxes.empty()); // no board at New Game
}

TEST(NewGame, SavesTheGameItAbandons) {
    Loaded t;
    mnuNew_Click(t.g);
    // The score is set after the first New Game, so the second one abandons a game in progress,
    // saves 250 into slot 6 and starts again from 0.
    t.g.Score = 250;
    mnuNew_Click(t.g);
    EXPECT_EQ(t.g.HighScores[6], 250); // Medium block
    EXPECT_EQ(t.g.Score, 0);
}

TEST(Pause, FreezesAndResumesWhereItStood) {
    Loaded t;
    mnuNew_Click(t.g);
    // Five ticks move the ball away from its serve place, so the resume check below proves the
    // position is kept and not reset.
    for (int i = 0; i < 5; ++i) tmrAll_Timer(t.g);
    const Sprite ball = t.g.imgBall[2];
    const auto dx = t.g.BallDX, dy = t.g.BallDY;
    mnuPause_Click(t.g);
    EXPECT_TRUE(t.g.mnuPause.Checked);
    EXPECT_TRUE(t.g.lblPaused.Visible);
    EXPECT_FALSE(t.g.imgPaddle.Visible);
    EXPECT_FALSE(t.g.imgBall[2].Visible);
    EXPECT_EQ(t.g.WindowPointer, MousePointer::arrow);
    // Ticks during the pause must move nothing, or the position and direction checks after
    // resuming would fail.
    for (int i = 0; i < 5; ++i) tmrAll_Timer(t.g);
    mnuPause_Click(t.g);
    EXPECT_TRUE(t.g.GameRunning);
    EXPECT_FALSE(t.g.lblPaused.Visible);
    EXPECT_TRUE(t.g.imgBall[2].Visible);
    EXPECT_EQ(t.g.imgBall[2].Left, ball.Left);
    EXPECT_EQ(t.g.imgBall[2].Top, ball.Top);
    EXPECT_EQ(t.g.BallDX, dx);
    EXPECT_EQ(t.g.BallDY, dy);
    EXPECT_EQ(t.g.WindowPointer, MousePointer::hidden);
}

TEST(EndGame, StopsPlayAndLeavesTheScoreAndReserveOnScreen) {
    Loaded t;
    mnuNew_Click(t.g);
    tmrAll_Timer(t.g);
    t.g.Score = 42;
    t.g.lblScore.Caption = "42";
    // A held key and a checked pause are both left in place, so End Game must clear the key and
    // the pause as well as stop play.
    t.g.KeyHeld = key::Left;
    mnuPause_Click(t.g);
    mnuEnd_Click(t.g);
    const Game& g = t.g;
    EXPECT_FALSE(g.GameRunning);
    EXPECT_FALSE(g.mnuEnd.Enabled);
    EXPECT_FALSE(g.mnuPause.Enabled);
    EXPECT_FALSE(g.mnuPause.Checked);
    EXPECT_FALSE(g.lblPaused.Visible);
    EXPECT_FALSE(g.imgPaddle.Visible);
    EXPECT_FALSE(g.imgBall[2].Visible);
    EXPECT_TRUE(g.imgBall[0].Visible && g.imgBall[1].Visible);
    EXPECT_EQ(g.KeyHeld, 0);
    EXPECT_EQ(g.lblScore.Caption, "42");
    EXPECT_EQ(g.WindowPointer, MousePointer::arrow);
    EXPECT_EQ(g.HighScores[6], 42);
}

// A host that looks at the game when a box opens.
class WatchingHost : public testing::LoggingHost {
  public:
    // One-shot hook: it runs at the first box only and is then cleared, so the board boxes that
    // follow cannot overwrite what it recorded.
    std::function<void()> onBox;
    void ShowMessage(const std::string& text, const std::string& title) override {
        LoggingHost::ShowMessage(text, title);
        if (onBox) onBox();
        onBox = nullptr;
    }
};

TEST(GameOver, ShowsTheBoxBeforeEndingTheGameThenTheBoard) {
    testing::TempFolder dir;
    WatchingHost host;
    host.folder = dir.str();
    Game g(host);
    Form_Load(g);
    mnuNew_Click(g);
    g.Score = 30;
    host.boxes.clear();
    // Each flag starts opposite to what is expected, so if the hook never ran, all three checks
    // fail.
    bool paddleShownAtBox = false, savedAtBox = true, runningAtBox = true;
    host.onBox = [&] {
        paddleShownAtBox = g.imgPaddle.Visible;
        savedAtBox = g.HighScores[6] == 30;
        runningAtBox = g.GameRunning;
    };
    GameOver(g);
    EXPECT_TRUE(paddleShownAtBox);
    EXPECT_FALSE(savedAtBox);
    EXPECT_FALSE(runningAtBox);
    // The Game Over box comes first, then two boxes titled as the board.
    ASSERT_EQ(host.boxes.size(), 3u);
    EXPECT_EQ(host.boxes[0], (testing::Box{kGameOverText, kGameBoxTitle}));
    EXPECT_EQ(host.boxes[1].title, kBoardTitle);
    EXPECT_EQ(host.boxes[2].title, kBoardTitle);
    EXPECT_EQ(g.HighScores[6], 30);
    EXPECT_FALSE(g.mnuEnd.Enabled);
}

TEST(Quit, SavesOnlyAGameInProgressThenEnds) {
    for (bool inGame : {false, true}) {
        // Both ways out are tried, with and without a game in progress, which gives four cases.
        for (auto quit : {mnuQuit_Click, Form_Unload}) {
            SCOPED_TRACE(::testing::Message() << (quit == mnuQuit_Click ? "Exit" : "closing")
                                              << (inGame ? " during a game" : " with no game"));
            Loaded t;
            mnuNew_Click(t.g);
            t.g.Score = 77;
            if (!inGame) {
                // End Game saves 77 on its own. The table is then wiped and the score set to 99,
                // so slot 6 stays 0 only if quitting saves nothing more.
                mnuEnd_Click(t.g);
                t.g.HighScores = {};
                t.g.Score = 99;
            }
            quit(t.g);
            EXPECT_EQ(t.host.endCount, 1);
            EXPECT_EQ(t.g.HighScores[6], inGame ? 77 : 0);
        }
    }
}

TEST(HelpBoxes, PauseARunningGameFirstAndLeaveItPaused) {
    Loaded t;
    mnuAbout_Click(t.g); // no game: only the box
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].title, kCreditsTitle);
    EXPECT_FALSE(t.g.mnuPause.Checked);

    mnuNew_Click(t.g);
    mnuRules_Click(t.g);
    EXPECT_EQ(t.host.boxes.back().title, kRulesTitle);
    EXPECT_TRUE(t.g.mnuPause.Checked);
    EXPECT_TRUE(t.g.lblPaused.Visible);
    const std::string& rules = t.host.boxes.back().text;
    EXPECT_NE(rules.find("possible while keeping"), std::string::npos);
    EXPECT_NE(rules.find("paddle.  Try"), std::string::npos);
    // No carriage returns appear in the text.
    EXPECT_EQ(rules.find('\r'), std::string::npos);
    // The closing sentence is 34 characters long, so this checks that the text ends exactly with
    // it, with nothing after it.
    EXPECT_EQ(rules.rfind("used at any time during that game."), rules.size() - 34);

    mnuPause_Click(t.g);
    t.g.lblContinue.Visible = true; // waiting for Space: the pause refuses, the box still shows
    // The rules box still opens, which makes the third box, but with the prompt showing, the pause
    // stays unchecked.
    mnuRules_Click(t.g);
    EXPECT_FALSE(t.g.mnuPause.Checked);
    EXPECT_EQ(t.host.boxes.size(), 3u);
}

} // namespace
} // namespace tarvolin
