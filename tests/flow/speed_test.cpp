// The ball- and paddle-speed settings.
#include <gtest/gtest.h>

#include <string>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

using testing::TestGame;
using Click = void (*)(Game&);

// The menu item a handler belongs to, to name a case.
std::string ItemOf(Click click) {
    // Handlers are matched by function pointer against the menu table, and the first entry whose
    // click is this handler gives the name.
    for (const MenuCommand& cmd : kMenuCommands) {
        if (cmd.click == click) return std::string(cmd.name);
    }
    // A handler missing from the table still gets a usable trace label rather than failing the
    // test.
    return "?";
}

TEST(BallSpeed, RescalesFromTheOldSettingToTheChosenOneWithRounding) {
    struct Case {
        Click from, to;
        std::int16_t dx, want;
    };
    // The expected values fit speed factors of 1, 2, 4 and 6 for Slow, Medium, Fast and Very Fast,
    // with the new component being dx times the new factor over the old one, rounded half to even.
    // For example, 43 going from Fast to Very Fast gives 43 * 6 / 4 = 64.5, which rounds to 64.
    const Case cases[] = {
        {mnuVfast_Click, mnuFast_Click, 100, 67}, // 200 / 3
        {mnuFast_Click, mnuMedium_Click, 45, 22}, // 22.5 to even
        {mnuFast_Click, mnuMedium_Click, 47, 24}, // 23.5
        {mnuFast_Click, mnuMedium_Click, -45, -22},
        {mnuFast_Click, mnuVfast_Click, 45, 68},   // 135 / 2 = 67.5
        {mnuFast_Click, mnuVfast_Click, 43, 64},   // 64.5
        {mnuVfast_Click, mnuSlow_Click, -99, -16}, // -16.5
        {mnuVfast_Click, mnuFast_Click, -96, -64},
        {mnuSlow_Click, mnuVfast_Click, -17, -102},
        {mnuMedium_Click, mnuVfast_Click, 33, 99},
        {mnuFast_Click, mnuSlow_Click, 30, 8},      // 7.5
        {mnuMedium_Click, mnuMedium_Click, 47, 47}, // already checked: unchanged
        // The pairs not met above.
        {mnuSlow_Click, mnuMedium_Click, 47, 94},
        {mnuSlow_Click, mnuFast_Click, 47, 188},
        {mnuMedium_Click, mnuSlow_Click, 47, 24}, // 23.5
        {mnuMedium_Click, mnuFast_Click, 47, 94},
        {mnuVfast_Click, mnuMedium_Click, 47, 16}, // 15.67
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemOf(c.from) + " to " + ItemOf(c.to) + " with " + std::to_string(c.dx));
        TestGame t;
        // The old setting is chosen before the velocity is written, so that only the second click
        // rescales the chosen dx.
        c.from(t.g);
        t.g.BallDX = c.dx;
        // Giving BallDY the negated value checks that both components are rescaled and that
        // negative halves round the same way.
        t.g.BallDY = static_cast<std::int16_t>(-c.dx);
        c.to(t.g);
        EXPECT_EQ(t.g.BallDX, c.want);
        EXPECT_EQ(t.g.BallDY, -c.want);
    }
    TestGame t;
    t.g.BallDX = 47;
    // This case starts from a fresh game's own setting rather than from a chosen pair.
    mnuSlow_Click(t.g);
    mnuMedium_Click(t.g);
    // Each click rounds once, so a velocity that passes through a slower setting can come back
    // different from where it started.
    EXPECT_EQ(t.g.BallDX, 48); // back and forth need not restore a rounded velocity
}

TEST(BallSpeed, ExactlyOneItemIsChecked) {
    // One game is kept for all four clicks, so each click must also clear the item checked by the
    // one before it.
    TestGame t;
    // Pointers to members let a single loop read the Checked flag of each speed item in the same
    // order as clicks.
    const MenuItem Model::*items[] = {&Model::mnuSlow, &Model::mnuMedium, &Model::mnuFast,
                                      &Model::mnuVfast};
    const Click clicks[] = {mnuSlow_Click, mnuMedium_Click, mnuFast_Click, mnuVfast_Click};
    for (int chosen = 0; chosen < 4; ++chosen) {
        SCOPED_TRACE(ItemOf(clicks[chosen]));
        clicks[chosen](t.g);
        for (int i = 0; i < 4; ++i) EXPECT_EQ((t.g.*items[i]).Checked, i == chosen) << i;
    }
}

TEST(BallSpeed, LowestSpeedKeepsTheSlowestUsedInTheGame) {
    struct Case {
        // LowestSpeed uses the codes 1 to 4 for Slow through Very Fast. Once a game has started, a
        // click lowers the stored code and never raises it: Fast, New Game, Medium, Fast ends at
        // 2.
        std::vector<Click> clicks; // the first starts the game's speed, then New Game
        std::int16_t want;
    };
    const Case cases[] = {
        {{mnuFast_Click, mnuMedium_Click, mnuFast_Click}, 2},
        {{mnuSlow_Click, mnuVfast_Click}, 1},
        {{mnuVfast_Click, mnuFast_Click}, 3},
        {{mnuVfast_Click, mnuVfast_Click}, 4},
        {{mnuMedium_Click, mnuSlow_Click, mnuMedium_Click}, 1},
        {{mnuFast_Click, mnuVfast_Click}, 3},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (Click click : c.clicks)
            trace += ItemOf(click) + (trace.empty() ? ", New Game, " : " ");
        SCOPED_TRACE(trace);
        TestGame t;
        // The first click runs before New Game and sets the speed the game starts with; the rest
        // run during play.
        c.clicks[0](t.g);
        mnuNew_Click(t.g);
        for (std::size_t i = 1; i < c.clicks.size(); ++i) c.clicks[i](t.g);
        EXPECT_EQ(t.g.LowestSpeed, c.want);
    }
    // Before any game: Slow and Medium set it, Fast and Very Fast leave the 0.
    TestGame before;
    mnuFast_Click(before.g);
    EXPECT_EQ(before.g.LowestSpeed, 0);
    mnuMedium_Click(before.g);
    EXPECT_EQ(before.g.LowestSpeed, 2);
}

// Whatever it holds (the runner can set any value): Slow takes its place; Medium unless Slow is
// held; Fast only over Very Fast; Very Fast never.
TEST(BallSpeed, LowestSpeedOutsideTheCodes) {
    struct Case {
        std::int16_t held;
        Click click;
        std::int16_t want;
    };
    const Case cases[] = {
        {0, mnuSlow_Click, 1},    {0, mnuVfast_Click, 0},  {7, mnuSlow_Click, 1},
        {7, mnuMedium_Click, 2},  {7, mnuFast_Click, 7},   {7, mnuVfast_Click, 7},
        {-1, mnuMedium_Click, 2}, {-1, mnuFast_Click, -1}, {1, mnuMedium_Click, 1},
        {2, mnuFast_Click, 2},    {4, mnuFast_Click, 3},   {3, mnuVfast_Click, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemOf(c.click) + " over " + std::to_string(c.held));
        TestGame t;
        // The held value is written directly, bypassing the clicks, so codes no click would store
        // can be tested. Holding 4 and clicking Fast lowers it to 3, while holding 2 and clicking
        // Fast leaves it at 2.
        t.g.LowestSpeed = c.held;
        c.click(t.g);
        EXPECT_EQ(t.g.LowestSpeed, c.want);
    }
}

// The three paddle steps expected are 45, 90 and 135.
TEST(PaddleSpeed, SetsTheStepAndTheChecks) {
    struct Case {
        Click click;
        std::int16_t speed;
        MenuItem Model::*item;
    };
    const Case cases[] = {{mnuSlowPaddle_Click, 45, &Model::mnuSlowPaddle},
                          {mnuFastPaddle_Click, 135, &Model::mnuFastPaddle},
                          {mnuMedPaddle_Click, 90, &Model::mnuMedPaddle}};
    // One game is shared across the three cases, so each click has to uncheck the item the
    // previous case checked.
    TestGame t;
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemOf(c.click));
        c.click(t.g);
        EXPECT_EQ(t.g.PaddleSpeed, c.speed);
        // The bool Checked flags add up as 0 or 1, giving a count of the paddle items that are
        // checked.
        int checked =
            t.g.mnuSlowPaddle.Checked + t.g.mnuMedPaddle.Checked + t.g.mnuFastPaddle.Checked;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE((t.g.*c.item).Checked);
    }
}

} // namespace
} // namespace tarvolin
