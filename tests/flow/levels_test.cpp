// Level completion, the three layouts and the 45-level table.
#include <gtest/gtest.h>

#include "flow/handlers.h"
#include "model/layouts.h"
#include "model/stages.h"
#include "support/recording_host.h"

namespace tarvolin {
namespace {

using testing::TestGame;

void ClearAllBricks(Model& m) {
    ForEachBrick(m, [](int, int, Sprite& b) { b.Visible = false; });
}

TEST(CompleteLevel, FirstLevelGrantsAnExtraBallAndWaitsForSpace) {
    TestGame t;
    mnuNew_Click(t.g);
    tmrAll_Timer(t.g); // imgBall(2) is in play
    const Sprite ball = t.g.imgBall[2];
    ClearAllBricks(t.g);
    t.g.GameRunning = false;
    CompleteLevel(t.g);
    EXPECT_EQ(t.g.BallIndex, 3);
    EXPECT_EQ(t.g.imgBall[3].Left, ball.Left);
    EXPECT_EQ(t.g.imgBall[3].Top, ball.Top);
    EXPECT_FALSE(t.g.imgBall[3].Visible); // hidden until served
    EXPECT_TRUE(t.g.imgBall[2].Visible);
    EXPECT_EQ(t.g.imgBall[2].Left, 2475);
    EXPECT_EQ(t.g.imgBall[2].Top, 8880);
    EXPECT_EQ(t.g.lblLevel.Caption, "2");
    EXPECT_EQ(t.g.Level, 1);
    EXPECT_TRUE(t.g.lblContinue.Visible);
    EXPECT_EQ(t.g.WindowPicture, Picture::imgBack1);
    EXPECT_TRUE(AnyBrickVisible(t.g));
    EXPECT_EQ(t.g.Image6[0].Top, 1320);
}

TEST(CompleteLevel, WithSevenExtraBallsNoBallMoves) {
    TestGame t;
    mnuNew_Click(t.g);
    for (auto& b : t.g.imgBall) b.Visible = true;
    t.g.imgBall[7].Left = 3000;
    t.g.BallIndex = 7;
    CompleteLevel(t.g);
    EXPECT_EQ(t.g.BallIndex, 7);
    EXPECT_EQ(t.g.imgBall[7].Left, 3000);
    EXPECT_FALSE(t.g.imgBall[7].Visible);
    EXPECT_TRUE(t.g.imgBall[6].Visible);
}

TEST(CompleteLevel, ARestoredPaddleIsPulledBackFromTheRightWall) {
    TestGame t;
    mnuNew_Click(t.g);
    t.g.Level = 4;
    t.g.lblLevel.Caption = "4";
    t.g.imgPaddle.Width = 1458;
    t.g.imgPaddle.Left = 9500;
    t.g.PaddleShrunk = true;
    CompleteLevel(t.g);
    EXPECT_EQ(t.g.imgPaddle.Width, 2187);
    EXPECT_EQ(t.g.imgPaddle.Left, 11025 - 2187);
    EXPECT_FALSE(t.g.PaddleShrunk);
}

// Plays the level table through: every level is cleared at once and served with Space, the
// paddle shrunk by a top-wall hit on every level that shrinks it.
TEST(CompleteLevel, TheFortyFiveLevels) {
    struct Expect {
        Picture picture;
        Layout layout;
    };
    const Picture pictures[] = {Picture::imgBack1, Picture::imgBack1, Picture::imgBack1,
                                Picture::imgBack2, Picture::imgBack2, Picture::imgBack2,
                                Picture::imgBack3, Picture::imgBack3, Picture::imgBack3};
    const float widths[] = {2187, 1458, 972, 648, 432};
    TestGame t;
    Form_Load(t.g);
    mnuNew_Click(t.g);
    for (int level = 1; level <= 45; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        ASSERT_EQ(t.g.Level, level);
        const int pos = (level - 1) % 9; // 0-based place in the cycle
        EXPECT_EQ(t.g.WindowPicture, pictures[pos]);
        EXPECT_EQ(t.g.imgPaddle.Width, widths[(level - 1) / 9]);
        // A top-wall hit on the shrinking levels, then the last brick.
        t.g.imgBall[t.g.BallIndex].Top = 140;
        t.g.imgBall[t.g.BallIndex].Left = 5000;
        t.g.BallDY = -10;
        t.g.BallDX = 0;
        MoveBall(t.g);
        EXPECT_EQ(t.g.PaddleShrunk, pos >= 3);
        ClearAllBricks(t.g);
        t.g.StepToggle = false;
        t.host.boxes.clear();
        tmrAll_Timer(t.g); // the level-cleared test hands over to CompleteLevel
        if (level == 45) break;
        EXPECT_EQ(t.g.lblLevel.Caption, std::to_string(level + 1));
        EXPECT_FALSE(t.g.PaddleShrunk);
        // The next level's layout, by its place in the cycle.
        const int next = level % 9;
        const Layout want = next < 3   ? Layout::Standard
                            : next < 6 ? Layout::Staggered
                                       : Layout::Zigzag;
        Model laid;
        LayBricks(laid, want);
        ForEachBrick(laid, [&](int row, int c, const Sprite& want) {
            EXPECT_EQ(t.g.Brick(row, c).Left, want.Left) << "Image" << row << "(" << c << ")";
            EXPECT_EQ(t.g.Brick(row, c).Top, want.Top) << "Image" << row << "(" << c << ")";
        });
        Form_KeyDown(t.g, key::Space, 0);
        tmrAll_Timer(t.g);
        Form_KeyUp(t.g, key::Space, 0);
    }
    // Victory: the extra ball still counts, nothing is laid, then End Game and the board.
    ASSERT_EQ(t.host.boxes.size(), 3u);
    EXPECT_EQ(t.host.boxes[0],
              (testing::Box{"Congratulations!\r\n\r\nYou are such a winner!\r\n\r\n"
                            "You have beaten all 45 levels!",
                            kGameBoxTitle}));
    EXPECT_EQ(t.host.boxes[1].title, "Tarvolin High Scores");
    EXPECT_EQ(t.g.lblLevel.Caption, "45");
    EXPECT_EQ(t.g.Level, 45);
    EXPECT_EQ(t.g.BallIndex, 7);
    EXPECT_FALSE(t.g.mnuEnd.Enabled);
    EXPECT_FALSE(t.g.lblContinue.Visible);
    EXPECT_FALSE(AnyBrickVisible(t.g));
}

} // namespace
} // namespace tarvolin
