// The main window's key handlers, and the paddle as the timer moves it.
#include <gtest/gtest.h>

#include "flow/handlers.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

using testing::TestGame;

TEST(PaddleControl, OnlyTheKeyPressedLastIsTracked) {
    TestGame t;
    Form_KeyDown(t.g, key::Left, 0);
    Form_KeyDown(t.g, key::Right, 0);
    EXPECT_EQ(t.g.KeyHeld, key::Right);
    Form_KeyUp(t.g, key::Left, 0); // releasing the left arrow first changes nothing
    EXPECT_EQ(t.g.KeyHeld, key::Right);
    Form_KeyUp(t.g, key::Right, 0); // releasing the right arrow stops the paddle
    EXPECT_EQ(t.g.KeyHeld, 0);
    Form_KeyDown(t.g, 17, key::Ctrl); // Ctrl itself, then the arrow with Ctrl down
    Form_KeyDown(t.g, key::Left, key::Ctrl);
    EXPECT_EQ(t.g.KeyHeld, key::Left);
}

TEST(PaddleControl, PaddleMovesTwicePerTickWhileThePromptWaits) {
    TestGame t;
    Form_Load(t.g);
    mnuNew_Click(t.g);
    t.g.lblContinue.Visible = true; // waiting after a lost ball
    t.g.StepToggle = true;
    Form_KeyDown(t.g, key::Left, 0);
    tmrAll_Timer(t.g);
    EXPECT_EQ(t.g.imgPaddle.Left, 4500 - 180);
}

TEST(PaddleControl, PausedOrHiddenPaddleDoesNotMove) {
    TestGame t;
    Form_KeyDown(t.g, key::Right, 0);
    tmrAll_Timer(t.g); // before New Game: hidden
    EXPECT_EQ(t.g.imgPaddle.Left, 4500);
    mnuNew_Click(t.g);
    Form_KeyDown(t.g, key::Escape, 0); // pause: KeyHeld is now Escape anyway
    Form_KeyDown(t.g, key::Right, 0);
    t.g.imgPaddle.Visible = true; // even shown, a checked pause holds it
    tmrAll_Timer(t.g);
    EXPECT_EQ(t.g.imgPaddle.Left, 4500);
}

TEST(KeyDown, EscapePausesAndResumesOnlyDuringAGame) {
    TestGame t;
    Form_KeyDown(t.g, key::Escape, 0); // no game: Pause is disabled
    EXPECT_FALSE(t.g.mnuPause.Checked);
    mnuNew_Click(t.g);
    Form_KeyDown(t.g, key::Escape, 0);
    EXPECT_TRUE(t.g.mnuPause.Checked);
    Form_KeyDown(t.g, key::Escape, 0);
    EXPECT_FALSE(t.g.mnuPause.Checked);
    t.g.lblContinue.Visible = true; // a game waiting for Space cannot be paused
    Form_KeyDown(t.g, key::Escape, 0);
    EXPECT_FALSE(t.g.mnuPause.Checked);
    EXPECT_EQ(t.g.KeyHeld, key::Escape);
}

TEST(KeyDown, CtrlXAndCtrlF9EndTheProgramWithCtrlAloneOnly) {
    struct Case {
        std::int16_t code, shift;
        bool ends;
    };
    const Case cases[] = {{key::X, key::Ctrl, true},
                          {key::F9, key::Ctrl, true},
                          {key::X, key::Ctrl | key::Shift, false},
                          {key::X, key::Ctrl | key::Alt, false},
                          {key::X, 0, false},
                          {key::R, key::Ctrl, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.code << ", modifiers " << c.shift);
        TestGame t;
        Form_KeyDown(t.g, c.code, c.shift);
        EXPECT_EQ(t.host.endCount, c.ends ? 1 : 0);
        EXPECT_EQ(t.g.Ended, c.ends);
    }
}

TEST(KeyDown, NoHandlerRunsAfterTheProgramEnded) {
    TestGame t;
    mnuNew_Click(t.g);
    Form_KeyDown(t.g, key::X, key::Ctrl);
    const auto steps = t.g.StepCount;
    tmrAll_Timer(t.g);
    Form_KeyDown(t.g, key::Escape, 0);
    Form_Unload(t.g);
    EXPECT_EQ(t.g.StepCount, steps);
    EXPECT_FALSE(t.g.mnuPause.Checked);
    EXPECT_EQ(t.host.endCount, 1);
}

} // namespace
} // namespace tarvolin
