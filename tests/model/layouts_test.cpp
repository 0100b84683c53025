// Where the three layouts put the bricks.
#include <gtest/gtest.h>

#include "model/layouts.h"

namespace tarvolin {
namespace {

// Indexed by the layout's enum value, so the names must stay in the order Standard, Staggered,
// Zigzag.
constexpr const char* kLayoutNames[] = {"standard", "staggered", "zigzag"};

TEST(Layouts, BrickPlaces) {
    struct Case {
        Layout layout;
        int row; // Image<row>
        // Position of the brick within its row, from 0.
        int index;
        float left, top;
    };
    // In the zigzag cases, neighbouring rows trade places at each index: at index 3, row 6 stands
    // 240 above row 5 (960 against 1200), while at index 4 row 5 is the higher one.
    const Case cases[] = {
        {Layout::Standard, 6, 0, 240, 1320},
        {Layout::Standard, 1, 14, 10320, 3120},
        {Layout::Staggered, 6, 0, 240, 240},
        {Layout::Staggered, 6, 1, 960, 480},
        {Layout::Staggered, 1, 13, 9600, 2880},
        {Layout::Zigzag, 6, 3, 2880, 960}, // directly above Image5(3)
        {Layout::Zigzag, 5, 3, 2880, 1200},
        {Layout::Zigzag, 6, 4, 3480, 1200}, // directly below Image5(4)
        {Layout::Zigzag, 5, 4, 3480, 960},
        {Layout::Zigzag, 6, 7, 5280, 240}, // the saw-tooth restarts
        {Layout::Zigzag, 6, 14, 9480, 240},
        {Layout::Zigzag, 4, 14, 480, 3600},
        {Layout::Zigzag, 3, 0, 10080, 240},
        {Layout::Zigzag, 2, 6, 4680, 3600},
        {Layout::Zigzag, 1, 0, 1080, 3840},
        {Layout::Zigzag, 1, 6, 4680, 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << kLayoutNames[static_cast<int>(c.layout)] << " Image"
                                          << c.row << "(" << c.index << ")");
        Model m;
        // Every brick is hidden first, so the Visible check below shows that LayBricks itself
        // brought this brick back.
        ForEachBrick(m, [](int, int, Sprite& b) { b.Visible = false; });
        LayBricks(m, c.layout);
        const Sprite& b = m.Brick(c.row, c.index);
        EXPECT_EQ(b.Left, c.left);
        EXPECT_EQ(b.Top, c.top);
        EXPECT_TRUE(b.Visible);
    }
}

TEST(Layouts, EveryLayoutShowsAllNinetyBricks) {
    for (Layout layout : {Layout::Standard, Layout::Staggered, Layout::Zigzag}) {
        SCOPED_TRACE(kLayoutNames[static_cast<int>(layout)]);
        Model m;
        ForEachBrick(m, [](int, int, Sprite& b) { b.Visible = false; });
        LayBricks(m, layout);
        int shown = 0;
        // Each visible brick adds 1, since the bool converts to int.
        ForEachBrick(m, [&](int, int, const Sprite& b) { shown += b.Visible; });
        // Every layout must show all of the 90 bricks, whichever one is chosen.
        EXPECT_EQ(shown, 90);
    }
}

} // namespace
} // namespace tarvolin
