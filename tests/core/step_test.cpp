// The game step: stage order, the two-steps-per-tick rule and the continue branch.
#include <gtest/gtest.h>

#include "core/stages.h"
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
    for (auto row : kRowsTopDown) {
        for (Sprite& b : t.g.*row) b.Visible = false;
    }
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

TEST(GameStep, ContinueAfterCompletedLevelAdvancesLevelAndServesTheHiddenBall) {
    Started t;
    t.g.BallIndex = 3;
    t.g.imgBall[3].Visible = false; // hidden by CompleteLevel
    t.g.lblLevel.Caption = "2";
    t.g.lblContinue.Visible = true;
    t.g.GameRunning = false;
    t.g.KeyHeld = key::Space;
    ContinueBranch(t.g);
    EXPECT_EQ(t.g.Level, 2);
    EXPECT_TRUE(t.g.imgBall[3].Visible);
    EXPECT_EQ(t.g.imgBall[3].Left, 5443.5f);
    EXPECT_EQ(t.g.imgBall[3].Top, 7635.0f);
    EXPECT_TRUE(t.g.GameRunning);
}

TEST(GameStep, ContinueServesAtTheCheckedSpeedAndResetsThePerBallState) {
    Started t;
    mnuVfast_Click(t.g);
    t.g.BallDX = 50;
    t.g.BallDY = -77;
    t.g.PaddleHits = 12;
    t.g.ShiftDone = t.g.BallBoosted = true;
    t.g.lblContinue.Visible = true;
    t.g.imgBall[2].Visible = false;
    ContinueBranch(t.g);
    EXPECT_EQ(t.g.BallDX, -96);
    EXPECT_EQ(t.g.BallDY, 96);
    EXPECT_EQ(t.g.PaddleHits, 0);
    EXPECT_FALSE(t.g.ShiftDone);
    EXPECT_FALSE(t.g.BallBoosted);
    EXPECT_EQ(t.g.Level, 1);
    EXPECT_TRUE(t.g.imgBall[1].Visible);
}

TEST(GameStep, ContinueWidensAShrunkPaddleAndPullsItBackFromTheRightWall) {
    struct Case {
        float left, width, wantLeft, wantWidth;
    };
    const Case cases[] = {
        {10000, 1458, 11025 - 2187, 2187}, // would stick out: right end put at 11025
        {4000, 1458, 4000, 2187},          // fits: keeps its Left and widens to the right
        {8838, 1458, 8838, 2187},          // right end exactly 11025: not moved
    };
    for (const Case& c : cases) {
        Started t;
        t.g.imgPaddle.Left = c.left;
        t.g.imgPaddle.Width = c.width;
        t.g.PaddleShrunk = true;
        t.g.lblContinue.Visible = true;
        ContinueBranch(t.g);
        EXPECT_EQ(t.g.imgPaddle.Left, c.wantLeft) << c.left;
        EXPECT_EQ(t.g.imgPaddle.Width, c.wantWidth) << c.left;
        EXPECT_FALSE(t.g.PaddleShrunk);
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
