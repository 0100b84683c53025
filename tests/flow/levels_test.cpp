// Level completion, the three layouts and the 45-level table.
#include <gtest/gtest.h>

#include <string>

#include "flow/handlers.h"
#include "model/layouts.h"
#include "model/numeric.h"
#include "model/stages.h"
#include "model/texts.h"
#include "testkit/logging_host.h"
#include "testkit/new_game_model.h"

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
    EXPECT_EQ(t.host.boxes[0], (testing::Box{kVictoryText, kGameBoxTitle}));
    EXPECT_EQ(t.host.boxes[1].title, kBoardTitle);
    EXPECT_EQ(t.g.lblLevel.Caption, "45");
    EXPECT_EQ(t.g.Level, 45);
    EXPECT_EQ(t.g.BallIndex, 7);
    EXPECT_FALSE(t.g.mnuEnd.Enabled);
    EXPECT_FALSE(t.g.lblContinue.Visible);
    EXPECT_FALSE(AnyBrickVisible(t.g));
}

// What the rules make of one level number, seen from outside, as five letters: how its bricks
// move ('-' not at all, 'u' uniform scroll, 'g' graded scroll, 'd' drop); whether a ball's first
// top-wall hit shrinks the paddle ('+' or '.'); what completing it lays ('s' standard,
// 't' staggered, 'z' zigzag, 'v' nothing: victory); the background completing it shows ('1' to
// '3', '.' for none: the background stays); whether completing it narrows the paddle ('n' or '.').
std::string Behaviour(int level) {
    std::string b;
    {
        Model m;
        LayBricks(m, Layout::Standard);
        m.Level = static_cast<std::int16_t>(level);
        m.StepCount = 2;  // a step on which a scroll moves
        m.PaddleHits = 5; // and the first paddle-hit count that drops
        MoveBricks(m);
        const float top = m.Image6[0].Left - 240, bottom = m.Image1[0].Left - 240;
        b += m.Image6[0].Top != 1320         ? 'd'
             : top == -100 && bottom == -100 ? 'u'
             : top == -150 && bottom == -50  ? 'g'
             : top == 0 && bottom == 0       ? '-'
                                             : '?';
    }
    {
        Model m = testing::NewGameModel();
        m.Level = static_cast<std::int16_t>(level);
        m.imgBall[2].Top = 140;
        m.BallDY = -10;
        MoveBall(m);
        b += m.PaddleShrunk ? '+' : '.';
    }
    testing::TestGame t;
    mnuNew_Click(t.g);
    t.g.Level = static_cast<std::int16_t>(level);
    t.g.lblLevel.Caption = NumberCaption(level);
    t.g.WindowPicture = Picture::None;
    ForEachBrick(t.g, [](int, int, Sprite& brick) { brick = Sprite{0, 0, 600, 240, false}; });
    CompleteLevel(t.g);
    char laid = 'v';
    for (auto [layout, letter] :
         {std::pair{Layout::Standard, 's'}, {Layout::Staggered, 't'}, {Layout::Zigzag, 'z'}}) {
        Model want;
        LayBricks(want, layout);
        bool same = true;
        ForEachBrick(
            want, [&](int row, int c, const Sprite& w) { same = same && t.g.Brick(row, c) == w; });
        if (same) laid = letter;
    }
    b += laid;
    b += t.g.WindowPicture == Picture::imgBack1   ? '1'
         : t.g.WindowPicture == Picture::imgBack2 ? '2'
         : t.g.WindowPicture == Picture::imgBack3 ? '3'
                                                  : '.';
    b += t.g.imgPaddle.Width == 1458 ? 'n' : t.g.imgPaddle.Width == 2187 ? '.' : '?';
    return b;
}

// The five letters for each level, one level after another, separated by blanks.
std::string Behaviours(int first, int last) {
    std::string all;
    for (int level = first; level <= last; ++level)
        all += (all.empty() ? "" : " ") + Behaviour(level);
    return all;
}

// Every level of the game reads its place in the nine-level cycle: the place of the level being
// played decides its bricks' motion and the top-wall shrink, and the place of the level after it
// decides what completing it lays. A background is shown at the first level of each group of
// three, and the paddle narrows as a new cycle begins.
TEST(Levels, EveryLevelFollowsItsPlaceInTheCycle) {
    struct Place {
        char layout, background, motion, shrinks;
    };
    const Place places[9] = {{'s', '1', '-', '.'}, {'s', '1', 'u', '.'}, {'s', '1', 'd', '.'},
                             {'t', '2', '-', '+'}, {'t', '2', 'g', '+'}, {'t', '2', 'd', '+'},
                             {'z', '3', '-', '+'}, {'z', '3', 'u', '+'}, {'z', '3', 'd', '+'}};
    for (int level = 1; level <= 45; ++level) {
        const Place& played = places[(level - 1) % 9];
        const int next = level % 9;
        std::string want = {played.motion, played.shrinks, places[next].layout,
                            next % 3 == 0 ? places[next].background : '.', next == 0 ? 'n' : '.'};
        if (level == 45) want = {played.motion, played.shrinks, 'v', '.', '.'};
        EXPECT_EQ(Behaviour(level), want) << "level " << level;
    }
}

// Levels off the game's 45 are never played; only a scenario's `set Level` reaches them. Their
// rules are fixed, so that such a scenario plays the same in every build: below level 1 a plain
// three-level pattern of motions, no shrink, the standard layout and no new background; past 45
// the cycle goes on, but with a graded scroll where a uniform one would be, and no new cycle
// begins (no first background, no narrower paddle).
TEST(Levels, LevelsOffTheGameKeepTheirOwnRules) {
    const struct {
        int first, last;
        const char* behaviours;
    } ranges[] = {
        {-32768, -32766, "-.s.. g.s.. d.s.."},
        {-8, 0, "-.s.. g.s.. d.s.. -.s.. g.s.. d.s.. -.s.. g.s.. d.s.."},
        {46, 63,
         "-.s.. g.s.. d.t2. -+t.. g+t.. d+z3. -+z.. g+z.. d+s.. "
         "-.s.. g.s.. d.t2. -+t.. g+t.. d+z3. -+z.. g+z.. d+s.."},
        {32759, 32767, "g+z.. d+s.. -.s.. g.s.. d.t2. -+t.. g+t.. d+z3. -+z.."},
    };
    for (const auto& r : ranges) {
        EXPECT_EQ(Behaviours(r.first, r.last), r.behaviours)
            << "levels " << r.first << " to " << r.last;
    }
}

} // namespace
} // namespace tarvolin
