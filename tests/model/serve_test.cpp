// The serve at the continue prompt: which ball, at what speed, and the paddle's restore.
#include <gtest/gtest.h>

#include "model/keys.h"
#include "model/stages.h"
#include "testkit/new_game_model.h"

namespace tarvolin {
namespace {

TEST(ContinueBranch, AfterACompletedLevelAdvancesLevelAndServesTheHiddenBall) {
    Model m = testing::NewGameModel();
    m.BallIndex = 3;
    m.imgBall[3].Visible = false; // hidden by CompleteLevel
    m.lblLevel.Caption = "2";
    m.lblContinue.Visible = true;
    m.GameRunning = false;
    m.KeyHeld = key::Space;
    ContinueBranch(m);
    EXPECT_EQ(m.Level, 2);
    EXPECT_TRUE(m.imgBall[3].Visible);
    EXPECT_EQ(m.imgBall[3].Left, 5443.5f);
    EXPECT_EQ(m.imgBall[3].Top, 7635.0f);
    EXPECT_TRUE(m.GameRunning);
}

TEST(ContinueBranch, ServesAtTheCheckedSpeedAndResetsThePerBallState) {
    Model m = testing::NewGameModel();
    m.mnuMedium.Checked = false;
    m.mnuVfast.Checked = true;
    m.BallDX = 50;
    m.BallDY = -77;
    m.PaddleHits = 12;
    m.ShiftDone = m.BallBoosted = true;
    m.lblContinue.Visible = true;
    m.imgBall[2].Visible = false;
    ContinueBranch(m);
    EXPECT_EQ(m.BallDX, -96);
    EXPECT_EQ(m.BallDY, 96);
    EXPECT_EQ(m.PaddleHits, 0);
    EXPECT_FALSE(m.ShiftDone);
    EXPECT_FALSE(m.BallBoosted);
    EXPECT_EQ(m.Level, 1);
    EXPECT_TRUE(m.imgBall[1].Visible);
}

TEST(ContinueBranch, WidensAShrunkPaddleAndPullsItBackFromTheRightWall) {
    struct Case {
        float left, width, wantLeft, wantWidth;
    };
    const Case cases[] = {
        {10000, 1458, 11025 - 2187, 2187}, // would stick out: right end put at 11025
        {4000, 1458, 4000, 2187},          // fits: keeps its Left and widens to the right
        {8838, 1458, 8838, 2187},          // right end exactly 11025: not moved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "paddle at " << c.left << ", width " << c.width);
        Model m = testing::NewGameModel();
        m.imgPaddle.Left = c.left;
        m.imgPaddle.Width = c.width;
        m.PaddleShrunk = true;
        m.lblContinue.Visible = true;
        ContinueBranch(m);
        EXPECT_EQ(m.imgPaddle.Left, c.wantLeft);
        EXPECT_EQ(m.imgPaddle.Width, c.wantWidth);
        EXPECT_FALSE(m.PaddleShrunk);
    }
}

} // namespace
} // namespace tarvolin
