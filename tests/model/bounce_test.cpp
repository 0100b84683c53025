// The paddle bounce: the worked examples and the strict hit test.
#include <gtest/gtest.h>

#include "model/stages.h"

namespace tarvolin {
namespace {

// Paddle at its New Game place (Left 4500, Width 2187); imgBall(2) in play with its bottom edge
// 6 twips into the paddle's top.
Model Striking(float ballLeft, std::int16_t dx, std::int16_t dy) {
    Model m;
    m.imgPaddle.Visible = true;
    m.BallIndex = 2;
    m.imgBall[2].Visible = true;
    m.imgBall[2].Left = ballLeft;
    m.imgBall[2].Top = 8040 - 315 + 6;
    m.BallDX = dx;
    m.BallDY = dy;
    return m;
}

TEST(PaddleBounce, WorkedExamples) {
    struct Case {
        std::int16_t dx, dy;
        float left;
        std::int16_t wantDX, wantDY;
    };
    const Case cases[] = {
        {-32, 32, 6000, 18, -41},     // s 45, r 0.50892: 17.51 -> 18, -sqrt(1701)
        {-32, 32, 5443.5f, 0, -45},   // centre: straight up
        {-96, 96, 5347.5f, -9, -136}, // the Very Fast serve, bouncing in its serving step
        {64, 64, 6530, 64, -65},      // near the right end
        {-16, 16, 4400, -16, -17},    // s rounds 22.63 up to 23
        {-48, 48, 5443.5f, 0, -68},   // a boosted Medium ball keeps its speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "velocity " << c.dx << "," << c.dy << ", ball Left " << c.left);
        Model m = Striking(c.left, c.dx, c.dy);
        m.ShiftDone = true;
        m.PaddleHits = 4;
        BouncePaddle(m);
        EXPECT_EQ(m.BallDX, c.wantDX);
        EXPECT_EQ(m.BallDY, c.wantDY);
        EXPECT_EQ(m.PaddleHits, 5);
        EXPECT_FALSE(m.ShiftDone);
        EXPECT_EQ(m.imgBall[2].Left, c.left); // only the velocity changes
    }
}

TEST(PaddleBounce, HitTestIsStrict) {
    struct Case {
        const char* what;
        float left, top;
        std::int16_t dy;
        float paddleWidth;
        bool bounces;
    };
    const float centreAtLeftEnd = 4500 - 150;
    const Case cases[] = {
        {"centre exactly at the paddle's Left", centreAtLeftEnd, 7731, 32, 2187, false},
        {"centre just right of the Left", centreAtLeftEnd + 0.5f, 7731, 32, 2187, true},
        {"centre exactly at the right end", 4500 + 2187 - 150, 7731, 32, 2187, false},
        {"bottom exactly at the paddle's top", 5000, 8040 - 315, 32, 2187, false},
        {"bottom half a twip into the paddle", 5000, 8040 - 315 + 0.5f, 32, 2187, true},
        {"middle exactly at the paddle's bottom", 5000, 8260 - 157.5f, 32, 2187, false},
        {"middle just above the paddle's bottom", 5000, 8260 - 158, 32, 2187, true},
        {"moving up through the paddle", 5000, 7731, -32, 2187, false},
        {"a shrunk paddle's right end", 4500 + 1458 - 150, 7731, 32, 1458, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = Striking(c.left, -32, c.dy);
        m.imgBall[2].Top = c.top;
        m.imgPaddle.Width = c.paddleWidth;
        BouncePaddle(m);
        EXPECT_EQ(m.PaddleHits, c.bounces ? 1 : 0);
    }
}

TEST(PaddleBounce, AnglesAreRelativeToThePaddlesOwnWidth) {
    // Half way to the right end of a 2187 and of a 432 paddle: the same direction.
    Model wide = Striking(4500 + 2187 * 0.75f - 150, -32, 32);
    Model narrow = Striking(4500 + 432 * 0.75f - 150, -32, 32);
    narrow.imgPaddle.Width = 432;
    BouncePaddle(wide);
    BouncePaddle(narrow);
    EXPECT_EQ(wide.BallDX, narrow.BallDX);
    EXPECT_EQ(wide.BallDY, narrow.BallDY);
    EXPECT_GT(wide.BallDX, 0);
}

} // namespace
} // namespace tarvolin
