// Scrolling and dropping bricks.
#include <gtest/gtest.h>

#include "model/layouts.h"
#include "model/stages.h"

namespace tarvolin {
namespace {

Model OnLevel(std::int16_t level, Layout layout = Layout::Standard) {
    Model m;
    LayBricks(m, layout);
    m.Level = level;
    return m;
}

// Runs MoveBricks as the step would, StepCount first.
void RunningStep(Model& m) {
    ++m.StepCount;
    MoveBricks(m);
}

TEST(MoveBricks, UniformScrollMovesOnEvenStepsAndWrapsPastTheLeftEdge) {
    Model m = OnLevel(2);
    RunningStep(m); // StepCount 1: nothing moves
    EXPECT_EQ(m.Image6[0].Left, 240);
    RunningStep(m);
    for (int row : kRowsTopDown) EXPECT_EQ(m.Brick(row, 0).Left, 140) << "Image" << row;
    // Eight moves take 240 to -560 (right end 40): not wrapped. The ninth wraps to W + 40.
    for (int i = 0; i < 14; ++i) RunningStep(m);
    EXPECT_EQ(m.Image6[0].Left, -560);
    RunningStep(m);
    RunningStep(m);
    EXPECT_EQ(m.Image6[0].Left, 11250 + 40);
}

TEST(MoveBricks, ABrickWhoseRightEndIsExactlyZeroDoesNotWrap) {
    Model m = OnLevel(8);
    m.Image3[4].Left = -500;
    m.Image3[5].Left = -500.5f;
    m.StepCount = 1;
    RunningStep(m);
    EXPECT_EQ(m.Image3[4].Left, -600);            // right end exactly 0: stays
    EXPECT_EQ(m.Image3[5].Left, -600.5f + 11950); // right end -0.5: wraps by W + 700
}

TEST(MoveBricks, GradedScrollMovesUpperRowsFaster) {
    Model m = OnLevel(5, Layout::Staggered);
    m.StepCount = 1;
    RunningStep(m);
    EXPECT_EQ(m.Image6[3].Left - m.Image1[3].Left, -100);
    EXPECT_EQ(m.Image4[3].Left, 240 + 720 * 3 - 100);
    RunningStep(m); // odd: no move
    RunningStep(m);
    EXPECT_EQ(m.Image6[3].Left - m.Image1[3].Left, -200);
    EXPECT_EQ(m.Image5[3].Left, 240 + 720 * 3 - 300);
}

TEST(MoveBricks, HiddenBricksScrollAndStayHidden) {
    Model m = OnLevel(11);
    m.Image2[0].Visible = false;
    m.Image2[0].Left = -650;
    m.StepCount = 1;
    RunningStep(m);
    EXPECT_EQ(m.Image2[0].Left, -750 + 11950);
    EXPECT_FALSE(m.Image2[0].Visible);
}

TEST(MoveBricks, LevelsWithoutMotionNeverMoveABrick) {
    for (std::int16_t level : {1, 4, 7, 10, 13, 16, 43}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        Model m = OnLevel(level);
        const Model before = m;
        for (int hits = 0; hits < 100; ++hits) {
            m.PaddleHits = hits;
            m.ShiftDone = false;
            RunningStep(m);
        }
        ForEachBrick(m, [&](int row, int c, const Sprite& brick) {
            EXPECT_EQ(brick.Left, before.Brick(row, c).Left) << "Image" << row << "(" << c << ")";
            EXPECT_EQ(brick.Top, before.Brick(row, c).Top) << "Image" << row << "(" << c << ")";
        });
    }
}

TEST(MoveBricks, DropScheduleByPaddleHits) {
    // One step after each hit count, as the game plays it: the bounce clears ShiftDone.
    Model m = OnLevel(3);
    std::vector<int> dropsAt;
    for (int hits = 0; hits <= 100; ++hits) {
        m.PaddleHits = hits;
        m.ShiftDone = false;
        const float top = m.Image6[7].Top;
        RunningStep(m);
        RunningStep(m); // a second step with the same count brings no second drop
        if (m.Image6[7].Top != top) {
            EXPECT_EQ(m.Image6[7].Top, top + 100);
            dropsAt.push_back(hits);
        }
    }
    std::vector<int> want = {5, 9, 13, 17, 21, 25};
    for (int h = 27; h <= 93; h += 2) want.push_back(h);
    EXPECT_EQ(dropsAt, want);
}

TEST(MoveBricks, ADroppedBrickBelow7200Vanishes) {
    // The lowest zigzag brick of column 0 starts at 3840: its 34th drop leaves it at 7240.
    Model m = OnLevel(9, Layout::Zigzag);
    m.Image1[0].Top = 3840;
    for (int drop = 1; drop <= 34; ++drop) {
        m.PaddleHits = 27;
        m.ShiftDone = false;
        RunningStep(m);
        if (drop == 33) {
            EXPECT_EQ(m.Image1[0].Top, 7140);
            EXPECT_TRUE(m.Image1[0].Visible);
        }
    }
    EXPECT_EQ(m.Image1[0].Top, 7240);
    EXPECT_FALSE(m.Image1[0].Visible);
    EXPECT_TRUE(m.ShiftDone);

    Model exact = OnLevel(6);
    exact.Image1[2].Top = 7100;
    exact.PaddleHits = 5;
    RunningStep(exact);
    EXPECT_EQ(exact.Image1[2].Top, 7200);
    EXPECT_TRUE(exact.Image1[2].Visible); // exactly 7200 stays
}

} // namespace
} // namespace tarvolin
