// The game step: stage order, the two-steps-per-tick rule and the continue branch.
#include <gtest/gtest.h>

#include "model/stages.h"
#include "flow/handlers.h"
#include "support/recording_host.h"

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
    EXPECT_EQ(t.host.boxes[0], (testing::Box{"Game Over!", "TARVOLIN!!!"}));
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

TEST(GameStep, ScoreLabelIsRewrittenInEveryRunningStep) {
    Started t;
    t.g.lblScore.Caption = "stale";
    t.g.Score = 17;
    tmrAll_Timer(t.g);
    EXPECT_EQ(t.g.lblScore.Caption, "17");
}

} // namespace
} // namespace tarvolin
