// The ball in play: its move, the left, right and top walls, and its loss past the bottom wall.
// The ball moves by whole twips per step and collisions are tested after the move. A wall only
// reverses a component while the ball overlaps it and still moves towards it, so a ball that
// overlaps a wall after its reversal is not turned back again; it is never pushed out.
#include "model/cycle.h"
#include "model/numeric.h"
#include "model/stages.h"

namespace tarvolin {

void MoveBall(Model& m) {
    // The ball in play is the visible ball with the highest index; with none visible the old
    // index stands.
    for (int i = 7; i >= 0; --i) {
        if (m.imgBall[i].Visible) {
            m.BallIndex = static_cast<std::int16_t>(i);
            break;
        }
    }
    Sprite& ball = m.Ball(m.BallIndex);
    ball.Left = Single(double(ball.Left) + m.BallDX);
    ball.Top = Single(double(ball.Top) + m.BallDY);
    m.BouncedThisStep = false;

    // The three tests are strict and independent: a ball in a top corner reverses both ways.
    if (m.lftWall.Right() > ball.Left && m.BallDX < 0) {
        m.BallDX = static_cast<std::int16_t>(-m.BallDX);
        m.BouncedThisStep = true;
    }
    if (ball.Right() > m.rhtWall.Left && m.BallDX > 0) {
        m.BallDX = static_cast<std::int16_t>(-m.BallDX);
        m.BouncedThisStep = true;
    }
    if (m.topWall.Bottom() > ball.Top && m.BallDY < 0) {
        m.BallDY = static_cast<std::int16_t>(-m.BallDY);
        m.BouncedThisStep = true;
        if (PlaceOf(m.Level).shrinksAtTopWall && !m.PaddleShrunk) {
            // Two thirds, keeping its Left: the paddle narrows towards its left end.
            m.imgPaddle.Width = Single((double(m.imgPaddle.Width) + m.imgPaddle.Width) / 3);
            m.PaddleShrunk = true;
        }
    }
}

BallLoss BottomWall(Model& m) {
    Sprite& ball = m.Ball(m.BallIndex);
    if (ball.Bottom() > m.botWall.Top) ball.Visible = false;
    // In play imgBall(0) is always shown, in the reserve row or in play: hidden, it was the last.
    if (!m.imgBall[0].Visible) return BallLoss::LastBall;
    if (m.BallIndex > 0 && !ball.Visible) {
        // The reserve ball comes back on the paddle when the player presses Space.
        m.Ball(m.BallIndex - 1).Visible = false;
        m.lblContinue.Visible = true;
        return BallLoss::ReserveTaken;
    }
    return BallLoss::None;
}

} // namespace tarvolin
