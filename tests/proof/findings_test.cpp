// What the game fuzz target found, each as the smallest sequence of handler calls that showed it,
// kept as a test of the mended behaviour.
#include <gtest/gtest.h>

#include "flow/handlers.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

using testing::TestGame;

// Pause, resume and End Game act on imgBall(BallIndex). Before New Game named the new ball, a
// pause or End Game chosen before the first running step acted on the last game's slot. A game
// that ended with its fourth ball in play leaves BallIndex 3.
struct AfterALongGame : TestGame {
    AfterALongGame() {
        Form_Load(g);
        g.BallIndex = 3;
    }
};

TEST(FoundByFuzzing, PauseRightAfterNewGameHidesTheNewBall) {
    AfterALongGame t;
    mnuNew_Click(t.g);
    mnuPause_Click(t.g);
    EXPECT_FALSE(t.g.imgBall[2].Visible) << "a paused game shows its ball";
    mnuPause_Click(t.g);
    EXPECT_TRUE(t.g.imgBall[2].Visible);
    EXPECT_FALSE(t.g.imgBall[3].Visible) << "resuming put imgBall(3) from the reserve row in play";
    tmrAll_Timer(t.g);
    EXPECT_FALSE(t.g.lblContinue.Visible) << "the new game lost a ball in its first step";
    EXPECT_EQ(t.g.BallIndex, 2);
}

TEST(FoundByFuzzing, EndGameRightAfterNewGameHidesTheNewBall) {
    AfterALongGame t;
    mnuNew_Click(t.g);
    mnuEnd_Click(t.g);
    EXPECT_FALSE(t.g.imgPaddle.Visible);
    EXPECT_FALSE(t.g.imgBall[2].Visible) << "the ball stays on the playfield after End Game";
}

} // namespace
} // namespace tarvolin
