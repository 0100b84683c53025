/*
 * Builds the starting model and supplies two helpers: the constructor sizes the eight balls, shows
 * the first two and sets them in the reserve row, then sizes every brick and lays the standard
 * layout; the helpers seat a ball on the paddle and look for any brick still showing.
 */
#include "model/model.h"

#include "model/layouts.h"
#include "model/numeric.h"

namespace tarvolin {

Model::Model() {
    for (int i = 0; i < 8; ++i) {
        imgBall[i] = Sprite{0, 0, geometry::kBallWidth, geometry::kBallHeight, i < 2};
        PlaceInReserve(imgBall[i], i);
    }
    ForEachBrick(*this, [](int, int, Sprite& brick) {
        brick.Width = geometry::kBrickWidth;
        brick.Height = geometry::kBrickHeight;
    });
    LayStandard(*this);
}

void PlaceOnPaddle(Sprite& ball, const Sprite& paddle) {
    // At the starting paddle (Left 4500, Width 2187) a 300-wide ball gets Left 5593.5 - 150 =
    // 5443.5 and Top 8040 - 315 - 90 = 7635.
    ball.Left = Single(double(paddle.Width) / 2 + paddle.Left - double(ball.Width) / 2);
    ball.Top = Single(double(paddle.Top) - ball.Height - 90);
}

bool AnyBrickVisible(const Model& m) {
    for (std::size_t i = 0; i < kRowsTopDown.size(); ++i) {
        for (const Sprite& brick : m.RowFromTop(i)) {
            if (brick.Visible) return true;
        }
    }
    return false;
}

} // namespace tarvolin
