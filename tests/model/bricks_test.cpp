// Brick collisions, the speed boost and the score.
#include <gtest/gtest.h>

#include "model/layouts.h"
#include "model/stages.h"

namespace tarvolin {
namespace {

// The standard layout with imgBall(2) in play, moved this step by (dx, dy) to (left, top).
Model Moved(float left, float top, std::int16_t dx, std::int16_t dy) {
    Model m;
    LayStandard(m);
    m.BallIndex = 2;
    m.imgBall[2].Visible = true;
    m.imgBall[2].Left = left;
    m.imgBall[2].Top = top;
    m.BallDX = dx;
    m.BallDY = dy;
    return m;
}

TEST(BrickHits, LowestIndexWinsAndTheApproachDecidesTheBounce) {
    // From 3520, 3370 to 3552, 3338: touching Image1(4) and Image1(5).
    Model m = Moved(3552, 3338, 32, -32);
    CheckBrickHits(m);
    EXPECT_FALSE(m.Image1[4].Visible);
    EXPECT_TRUE(m.Image1[5].Visible);
    EXPECT_EQ(m.BallDX, 32); // came from below only
    EXPECT_EQ(m.BallDY, 32);
    EXPECT_EQ(m.Score, 1);
    EXPECT_TRUE(m.BouncedThisStep);
    EXPECT_EQ(m.lblScore.Caption, "1");

    // The same move with Image1(4) gone: a corner of Image1(5), from the left and from below.
    Model corner = Moved(3552, 3338, 32, -32);
    corner.Image1[4].Visible = false;
    CheckBrickHits(corner);
    EXPECT_FALSE(corner.Image1[5].Visible);
    EXPECT_EQ(corner.BallDX, -32);
    EXPECT_EQ(corner.BallDY, 32);
}

TEST(BrickHits, TouchingCountsAndEqualityMeansOutside) {
    // Right edge exactly at Image3(1)'s Left (960), overlapping it vertically, coming from the
    // left.
    Model m = Moved(960 - 300, 2400, 16, 0);
    for (int i = 0; i < 15; ++i) {
        if (i != 1) m.Image3[i].Visible = false;
    }
    m.Image4[0].Visible = m.Image4[1].Visible = false;
    m.Image2[0].Visible = m.Image2[1].Visible = false;
    m.Image3[0].Visible = false;
    CheckBrickHits(m);
    EXPECT_FALSE(m.Image3[1].Visible);
    EXPECT_EQ(m.BallDX, -16);
    EXPECT_EQ(m.BallDY, 0);
}

TEST(BrickHits, ABrickThatMovedIntoTheBallTurnsItBothWays) {
    Model m = Moved(5000, 2900, 16, -16);
    ForEachBrick(m, [](int, int, Sprite& b) { b.Visible = false; });
    m.Image2[6].Visible = true;
    m.Image2[6].Left = 4900; // overlapped the ball's place before its move too
    m.Image2[6].Top = 2950;
    CheckBrickHits(m);
    EXPECT_FALSE(m.Image2[6].Visible);
    EXPECT_EQ(m.BallDX, -16);
    EXPECT_EQ(m.BallDY, 16);
}

TEST(BrickHits, AWallBounceOrAHiddenBrickMeansNoHit) {
    Model m = Moved(3552, 3338, 32, -32);
    m.BouncedThisStep = true;
    m.Score = 7;
    CheckBrickHits(m);
    EXPECT_TRUE(m.Image1[4].Visible);
    EXPECT_EQ(m.BallDX, 32);
    EXPECT_EQ(m.lblScore.Caption, "7"); // the label is rewritten all the same

    Model hidden = Moved(3552, 3338, 32, -32);
    hidden.Image1[4].Visible = hidden.Image1[5].Visible = false;
    CheckBrickHits(hidden);
    EXPECT_EQ(hidden.BallDY, -32);
    EXPECT_FALSE(hidden.BouncedThisStep);
}

TEST(BrickHits, PointsAndTheOnceABallBoostByRow) {
    struct Case {
        int row; // Image<row>
        std::int16_t dx, dy;
        bool boostedBefore;
        std::int16_t wantDX, wantDY, points;
    };
    const Case cases[] = {
        {5, 31, -33, false, 46, 50, 3}, // 46.5 and 49.5 to even
        {6, 3, -5, false, 4, 8, 3},
        {6, -7, -32, false, -10, 48, 3},
        {5, 96, -96, false, 144, 144, 3},
        {6, 32, -32, true, 32, 32, 3}, // already boosted: speed stays
        {4, 32, -32, false, 32, 32, 2},
        {3, 32, -32, false, 32, 32, 2},
        {2, 32, -32, false, 32, 32, 1},
        {1, 32, -32, false, 32, 32, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Image" << c.row << ", velocity " << c.dx << ","
                                          << c.dy << (c.boostedBefore ? ", boosted" : ""));
        Model m;
        LayStandard(m);
        ForEachBrick(m, [](int, int, Sprite& b) { b.Visible = false; });
        Sprite& brick = m.Brick(c.row, 7);
        brick.Visible = true;
        // Just under the brick, moving up into it from below.
        m.BallIndex = 2;
        m.imgBall[2].Visible = true;
        m.imgBall[2].Left = brick.Left + 100;
        m.imgBall[2].Top = brick.Top + 240 - 1;
        m.BallDX = c.dx;
        m.BallDY = c.dy;
        m.BallBoosted = c.boostedBefore;
        m.Score = 10;
        CheckBrickHits(m);
        EXPECT_FALSE(brick.Visible);
        EXPECT_EQ(m.BallDX, c.wantDX);
        EXPECT_EQ(m.BallDY, c.wantDY);
        EXPECT_EQ(m.Score, 10 + c.points);
        EXPECT_EQ(m.BallBoosted, c.boostedBefore || c.wantDX != c.dx);
    }
}

} // namespace
} // namespace tarvolin
