/*
 * Sets up the model's sprites: eight balls in the reserve row with the first two visible, every
 * brick sized, then the standard layout; also centres a ball over the paddle and reports whether
 * any brick is left.
 */
#include "core/model.h"

#include "core/numeric.h"
#include "flow/levels.h"

namespace tarvolin {

Model::Model() {
    for (int i = 0; i < 8; ++i) {
        imgBall[i] = Sprite{ReserveLeft(i), field::kReserveTop, field::kBallWidth,
                            field::kBallHeight, i < 2};
    }
    for (auto row : kRowsTopDown) {
        for (Sprite& brick : this->*row) {
            brick.Width = field::kBrickWidth;
            brick.Height = field::kBrickHeight;
        }
    }
    LayStandard(*this);
}

void PlaceOnPaddle(Sprite& ball, const Sprite& paddle) {
    // Centres the ball on the paddle; a paddle at Left 100, Width 60 with a ball 10 wide gives
    // Left 125.
    ball.Left = Single(double(paddle.Width) / 2 + paddle.Left - double(ball.Width) / 2);
    ball.Top = Single(double(paddle.Top) - ball.Height - 90);
}

bool AnyBrickVisible(const Model& m) {
    for (auto row : kRowsTopDown) {
        for (const Sprite& brick : m.*row) {
            if (brick.Visible) return true;
        }
    }
    return false;
}

} // namespace tarvolin
