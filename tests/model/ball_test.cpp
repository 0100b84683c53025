// The ball's move, the left, right and top walls, and the bottom wall.
#include <gtest/gtest.h>

#include "model/stages.h"
#include "testkit/new_game_model.h"

namespace tarvolin {
namespace {

// A model with imgBall(2) in play at the given place, moving by (dx, dy) this step.
Model BallAt(float left, float top, std::int16_t dx, std::int16_t dy, std::int16_t level = 1) {
    Model m;
    m.imgBall[2].Visible = true;
    m.imgBall[2].Left = left;
    m.imgBall[2].Top = top;
    m.BallDX = dx;
    m.BallDY = dy;
    m.Level = level;
    return m;
}

TEST(BallStage, WallTestsAreStrictAndNeedMotionTowardsTheWall) {
    struct Case {
        float left, top;
        std::int16_t dx, dy;
        std::int16_t wantDX, wantDY;
        bool bounced;
    };
    const Case cases[] = {
        {167, 4000, -32, 32, -32, 32, false},     // Left exactly 135 after the move: not yet
        {166, 4000, -32, 32, 32, 32, true},       // Left 134: reversed
        {100, 4000, 32, 32, 32, 32, false},       // overlaps the wall but already moving right
        {10693, 4000, 32, 32, 32, 32, false},     // right edge exactly 11025
        {10694, 4000, 32, 32, -32, 32, true},     // right edge 11026
        {5000, 167, 32, -32, 32, -32, false},     // Top exactly 135
        {5000, 166, 32, -32, 32, 32, true},       // Top 134
        {150, 150, -32, -32, 32, 32, true},       // into the top-left corner: both at once
        {5000, 100, 32, 32, 32, 32, false},       // in the top wall, moving down
        {5000.5f, 167.5f, 0, -32, 0, -32, false}, // Top 135.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << c.left << "," << c.top << " by " << c.dx << "," << c.dy);
        Model m = BallAt(c.left, c.top, c.dx, c.dy);
        MoveBall(m);
        EXPECT_EQ(m.BallIndex, 2);
        EXPECT_EQ(m.BallDX, c.wantDX);
        EXPECT_EQ(m.BallDY, c.wantDY);
        EXPECT_EQ(m.BouncedThisStep, c.bounced);
        EXPECT_EQ(m.imgBall[2].Left, c.left + c.dx); // never pushed out of a wall
    }
}

TEST(BallStage, TheBallInPlayIsTheVisibleBallWithTheHighestIndex) {
    Model m = BallAt(5000, 4000, 0, 0);
    m.imgBall[5].Visible = true;
    MoveBall(m);
    EXPECT_EQ(m.BallIndex, 5);
    for (auto& b : m.imgBall) b.Visible = false;
    MoveBall(m);
    EXPECT_EQ(m.BallIndex, 5); // none visible: the old index stands
}

TEST(BallStage, TopWallShrinksThePaddleOnceOnLaterCyclePositions) {
    struct Case {
        std::int16_t level;
        bool shrinks;
    };
    const Case cases[] = {{1, false},  {3, false}, {4, true},  {9, true},  {10, false},
                          {12, false}, {13, true}, {40, true}, {45, true}, {37, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        Model m = BallAt(5000, 150, 0, -32, c.level);
        MoveBall(m);
        EXPECT_EQ(m.imgPaddle.Width, c.shrinks ? 1458.0f : 2187.0f);
        EXPECT_EQ(m.PaddleShrunk, c.shrinks);
        EXPECT_EQ(m.imgPaddle.Left, 4500); // it narrows towards its left end
        // A second top-wall hit for the same ball leaves it as it is.
        m.BallDY = -32;
        MoveBall(m);
        EXPECT_EQ(m.imgPaddle.Width, c.shrinks ? 1458.0f : 2187.0f);
    }
}

TEST(BottomWall, ABallIsLostOnlyPastTheWallsTopEdge) {
    Model m = testing::NewGameModel();
    m.imgBall[2].Top = 8520 - 315; // bottom edge exactly 8520: not lost
    EXPECT_EQ(BottomWall(m), BallLoss::None);
    EXPECT_TRUE(m.imgBall[2].Visible);
    EXPECT_FALSE(m.lblContinue.Visible);
    m.imgBall[2].Top += 0.5f;
    EXPECT_EQ(BottomWall(m), BallLoss::ReserveTaken);
    EXPECT_FALSE(m.imgBall[2].Visible);
    EXPECT_FALSE(m.imgBall[1].Visible); // the last reserve ball goes with it
    EXPECT_TRUE(m.imgBall[0].Visible);
    EXPECT_TRUE(m.lblContinue.Visible);
    EXPECT_TRUE(m.GameRunning);
    EXPECT_EQ(m.BallIndex, 2);
}

TEST(BottomWall, LosingBallZeroIsTheLastBall) {
    Model m = testing::NewGameModel();
    m.imgBall[1].Visible = m.imgBall[2].Visible = false;
    m.BallIndex = 0;
    m.imgBall[0].Top = 9000;
    EXPECT_EQ(BottomWall(m), BallLoss::LastBall);
    EXPECT_FALSE(m.imgBall[0].Visible);
    EXPECT_FALSE(m.lblContinue.Visible); // no prompt: the game is over
}

TEST(BottomWall, ABallUnderThePaddlesMiddleFallsOnUntilLost) {
    Model m = testing::NewGameModel();
    Sprite& ball = m.imgBall[2];
    ball.Left = 5443.5f;
    ball.Top = 8040 + 220 - 315 / 2.0f + 16; // middle already below the paddle's bottom
    m.BallDX = 0;
    m.BallDY = 16;
    BallLoss loss = BallLoss::None;
    for (int i = 0; i < 40 && loss == BallLoss::None; ++i) {
        MoveBall(m);
        BouncePaddle(m);
        loss = BottomWall(m);
    }
    EXPECT_EQ(loss, BallLoss::ReserveTaken);
    EXPECT_EQ(m.PaddleHits, 0);
}

} // namespace
} // namespace tarvolin
