// The game step: stage order, the two-steps-per-tick rule and the continue branch.
#include <gtest/gtest.h>

#include <functional>

#include "flow/handlers.h"
#include "model/stages.h"
#include "model/texts.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

using testing::TestGame;

// A game just started with New Game, the window loaded.
struct Started : TestGame {
    Started() {
        Form_Load(g);
        mnuNew_Click(g);
    }
};

// Running steps taken by one tick: StepCount counts them.
int StepsOfTick(Game& g) {
    const auto before = g.StepCount;
    tmrAll_Timer(g);
    return g.StepCount - before;
}

TEST(GameStep, FirstTickRunsOneStepEveryLaterTickTwo) {
    Started t;
    EXPECT_EQ(StepsOfTick(t.g), 1);
    EXPECT_TRUE(t.g.StepToggle);
    EXPECT_EQ(StepsOfTick(t.g), 2);
    EXPECT_EQ(StepsOfTick(t.g), 2);
}

TEST(GameStep, NothingRunsBeforeNewGameButTheToggle) {
    TestGame t;
    Form_Load(t.g);
    const Model before = t.g;
    tmrAll_Timer(t.g);
    EXPECT_TRUE(t.g.StepToggle);
    EXPECT_EQ(t.g.StepCount, 0);
    EXPECT_EQ(t.g.imgBall[1].Left, before.imgBall[1].Left);
    EXPECT_FALSE(t.g.imgPaddle.Visible);
    EXPECT_EQ(t.g.lblLevel.Caption, "1");
}

TEST(GameStep, ClearingTheLastBrickInTheFirstStepEndsTheTick) {
    Started t;
    tmrAll_Timer(t.g); // StepToggle now set: the next tick would run two steps
    ForEachBrick(t.g, [](int, int, Sprite& b) { b.Visible = false; });
    // One brick left, right where the ball goes next.
    Sprite& ball = t.g.imgBall[2];
    Sprite& last = t.g.Image1[7];
    last.Visible = true;
    last.Left = ball.Left - 32;
    last.Top = ball.Top + 32 + 300;
    const auto count = t.g.StepCount;
    tmrAll_Timer(t.g);
    EXPECT_EQ(t.g.StepCount, count + 1);
    EXPECT_TRUE(t.g.StepToggle);          // kept: the next tick runs two
    EXPECT_EQ(t.g.lblLevel.Caption, "2"); // CompleteLevel ran once
    EXPECT_EQ(t.g.Level, 1);
    EXPECT_TRUE(t.g.lblContinue.Visible);
    EXPECT_FALSE(t.g.GameRunning);
}

TEST(GameStep, LosingTheLastBallInTheSecondStepLeavesTheToggleClear) {
    Started t;
    tmrAll_Timer(t.g);
    // imgBall(0) is the last ball, in play; it falls past the bottom wall in the second step.
    t.g.imgBall[1].Visible = t.g.imgBall[2].Visible = false;
    Sprite& ball = t.g.imgBall[0];
    ball.Left = 200;
    ball.Top = 8520 - 315 - 10;
    t.g.BallDX = 0;
    t.g.BallDY = 8;
    t.g.imgPaddle.Left = 8000;
    t.host.boxes.clear();
    EXPECT_EQ(StepsOfTick(t.g), 2);
    ASSERT_FALSE(t.host.boxes.empty());
    EXPECT_EQ(t.host.boxes[0], (testing::Box{kGameOverText, kGameBoxTitle}));
    EXPECT_FALSE(t.g.StepToggle);
    EXPECT_FALSE(t.g.mnuEnd.Enabled);
    EXPECT_EQ(StepsOfTick(t.g), 0); // no game: but the toggle is set again by a single step
    EXPECT_TRUE(t.g.StepToggle);
}

TEST(GameStep, HoldingSpaceServesTheNextBallInTheStepAfterTheLoss) {
    Started t;
    Form_KeyDown(t.g, key::Space, 0);
    Sprite& ball = t.g.imgBall[2];
    t.g.imgPaddle.Left = 8000; // out of the way
    ball.Top = 8520 - 315 + 1 - 32;
    t.g.StepToggle = false; // one step per tick
    tmrAll_Timer(t.g);      // the ball falls past the bottom wall
    EXPECT_TRUE(t.g.lblContinue.Visible);
    EXPECT_FALSE(t.g.imgBall[1].Visible);
    EXPECT_EQ(t.g.BallIndex, 2);
    t.g.StepToggle = false;
    tmrAll_Timer(t.g); // Space is still held: serve imgBall(1)
    EXPECT_FALSE(t.g.lblContinue.Visible);
    EXPECT_TRUE(t.g.imgBall[1].Visible);
    EXPECT_EQ(t.g.BallIndex, 1);
    EXPECT_EQ(t.g.Level, 1);
}

TEST(GameStep, ServedMediumBallMeetsThePaddleInItsThirdRunningStep) {
    Started t;
    // Lose the first ball with the paddle held still, then serve.
    t.g.imgBall[2].Visible = false;
    t.g.imgBall[1].Visible = false;
    t.g.lblContinue.Visible = true;
    t.g.BallIndex = 2;
    Form_KeyDown(t.g, key::Space, 0);
    t.g.StepToggle = false;
    tmrAll_Timer(t.g); // the serving step: already running, the ball moves 32 down
    Form_KeyUp(t.g, key::Space, 0);
    EXPECT_EQ(t.g.imgBall[1].Top, 7635 + 32);
    EXPECT_EQ(t.g.BallDY, 32);
    t.g.StepToggle = false;
    tmrAll_Timer(t.g);
    EXPECT_EQ(t.g.PaddleHits, 0);
    t.g.StepToggle = false;
    tmrAll_Timer(t.g);
    EXPECT_EQ(t.g.PaddleHits, 1);
    EXPECT_LT(t.g.BallDY, 0);
}

// The window's timer sleeps while TickIsIdle holds. In every state of this table where it holds,
// a tick leaves the whole model as it was; where it does not, the tick really does something.
TEST(TickIsIdle, HoldsExactlyWhereATickWouldChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(Game&)> setUp;
        bool idle;
    };
    const Case cases[] = {
        {"the window just created: the first tick sets StepToggle", [](Game&) {}, false},
        {"no game yet", [](Game& g) { tmrAll_Timer(g); }, true},
        {"no game, an arrow held",
         [](Game& g) {
             tmrAll_Timer(g);
             Form_KeyDown(g, key::Left, 0);
         },
         true},
        {"a game running", [](Game& g) { mnuNew_Click(g); }, false},
        {"paused, an arrow held",
         [](Game& g) {
             mnuNew_Click(g);
             tmrAll_Timer(g);
             mnuPause_Click(g);
             Form_KeyDown(g, key::Right, 0);
         },
         true},
        {"the prompt after a lost ball, no key",
         [](Game& g) {
             mnuNew_Click(g);
             tmrAll_Timer(g);
             g.lblContinue.Visible = true;
         },
         true},
        {"the prompt, Space held",
         [](Game& g) {
             mnuNew_Click(g);
             tmrAll_Timer(g);
             g.lblContinue.Visible = true;
             Form_KeyDown(g, key::Space, 0);
         },
         false},
        {"the prompt, an arrow held",
         [](Game& g) {
             mnuNew_Click(g);
             tmrAll_Timer(g);
             g.lblContinue.Visible = true;
             Form_KeyDown(g, key::Left, 0);
         },
         false},
        {"after End Game",
         [](Game& g) {
             mnuNew_Click(g);
             tmrAll_Timer(g);
             mnuEnd_Click(g);
         },
         true},
        {"a game lost in the second step leaves StepToggle clear",
         [](Game& g) {
             mnuNew_Click(g);
             tmrAll_Timer(g);
             mnuEnd_Click(g);
             g.StepToggle = false;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        Form_Load(t.g);
        c.setUp(t.g);
        EXPECT_EQ(TickIsIdle(t.g), c.idle);
        const Model before = t.g;
        tmrAll_Timer(t.g);
        EXPECT_EQ(static_cast<const Model&>(t.g) == before, c.idle);
    }
}

TEST(GameStep, ScoreLabelIsRewrittenInEveryRunningStep) {
    Started t;
    t.g.lblScore.Caption = "stale";
    t.g.Score = 17;
    tmrAll_Timer(t.g);
    EXPECT_EQ(t.g.lblScore.Caption, "17");
}

} // namespace
} // namespace tarvolin
