// Paddle control: the held arrow key moves the paddle, the side walls stop it.
#include <gtest/gtest.h>

#include "model/keys.h"
#include "model/stages.h"

namespace tarvolin {
namespace {

TEST(PaddleControl, MovesByPaddleSpeedAndStopsFlushAgainstTheWalls) {
    struct Case {
        float left, width;
        std::int16_t key, speed;
        float want;
    };
    const Case cases[] = {
        {4500, 2187, key::Left, 90, 4410},
        {200, 2187, key::Left, 90, 135}, // would pass the wall: set flush, not 110
        {135, 2187, key::Left, 90, 135}, // already flush: stays
        {225, 2187, key::Left, 90, 135}, // lands exactly on the wall
        {4500, 2187, key::Right, 135, 4635},
        {8800, 2187, key::Right, 90, 11025 - 2187}, // right end put at 11025
        {8838, 2187, key::Right, 90, 8838},         // right end exactly 11025: stays
        {10600, 432, key::Right, 45, 10593},        // a narrowed paddle clamps by its own width
        {4500.5f, 2187, key::Left, 45, 4455.5f},
        {4500, 2187, key::Space, 90, 4500}, // any other key stops the paddle
        {4500, 2187, 0, 90, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Left " << c.left << ", width " << c.width << ", key "
                                          << c.key << ", speed " << c.speed);
        Model m;
        m.imgPaddle.Left = c.left;
        m.imgPaddle.Width = c.width;
        m.KeyHeld = c.key;
        m.PaddleSpeed = c.speed;
        MovePaddle(m);
        EXPECT_EQ(m.imgPaddle.Left, c.want);
    }
}

} // namespace
} // namespace tarvolin
