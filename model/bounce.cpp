// The paddle bounce. The new direction depends only on where along the paddle the ball's centre
// struck: straight up at the centre, 45 degrees from the vertical at the ends; the ball keeps its
// speed up to rounding. Everything here is double precision, converted to 16 bits at the end.
#include <cmath>

#include "model/numeric.h"
#include "model/stages.h"

namespace tarvolin {

namespace {
// The game's pi is 3.14159; both angle constants are formed from it.
constexpr double kPi = 3.14159;
constexpr double kEighthTurn = 1.0 / 4 * kPi; // 0.7853975, 45 degrees: the swing from centre to end
constexpr double kUp = 2.0 / 4 * kPi;         // 1.570795: straight up
} // namespace

void BouncePaddle(Model& m) {
    Sprite& ball = m.Ball(m.BallIndex);
    const Sprite& paddle = m.imgPaddle;
    const float ballMiddle = Single(double(ball.Top) + ball.Height * 0.5);
    const float ballCentre = Single(double(ball.Left) + ball.Width / 2.0);
    // All five tests are strict: a ball just touching the paddle's top, or whose centre is
    // exactly at an end, falls on; so does one whose middle has passed the paddle's bottom.
    const bool strikes = ball.Bottom() > paddle.Top && paddle.Bottom() > ballMiddle &&
                         ballCentre > paddle.Left && paddle.Right() > ballCentre && m.BallDY > 0;
    if (!strikes) return;

    const double dx = m.BallDX, dy = m.BallDY;
    const std::int16_t s = CInt(std::sqrt(dy * dy + dx * dx));
    const double offset =
        (double(ball.Left) + ball.Width * 0.5) - (double(paddle.Width) / 2 + double(paddle.Left));
    const double r = offset / (double(paddle.Width) / 2); // -1 left end .. +1 right end
    const double angle = r * kEighthTurn - kUp;
    m.BallDX = CInt(s * std::cos(angle));
    m.BallDY = CInt(-std::fabs(std::sqrt(double(s) * s - double(m.BallDX) * m.BallDX)));
    m.PaddleHits = Next32(m.PaddleHits);
    m.ShiftDone = false;
}

} // namespace tarvolin
