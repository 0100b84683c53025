// The serve at the continue prompt, and the paddle's return to its width after a top-wall shrink.
#include "model/numeric.h"
#include "model/speeds.h"
#include "model/stages.h"

namespace tarvolin {

void ContinueBranch(Model& m) {
    m.lblContinue.Visible = false;
    // Every new ball starts down and to the left at the menu's speed: the last ball's direction,
    // its boost and any bounce rounding are discarded.
    ServeVelocity(m);
    m.PaddleHits = 0;
    m.ShiftDone = false;
    m.BallBoosted = false;
    RestoreShrunkPaddle(m);

    // A caption one ahead of Level is the only record of a completed level waiting: then the
    // ball CompleteLevel hid is served; otherwise the reserve ball the bottom wall hid.
    std::int16_t serve = m.BallIndex;
    if (CaptionValue(m.lblLevel.Caption) != m.Level) {
        ++m.Level;
    } else {
        serve = static_cast<std::int16_t>(m.BallIndex - 1);
    }
    Sprite& ball = m.Ball(serve);
    ball.Visible = true;
    PlaceOnPaddle(ball, m.imgPaddle);
    m.GameRunning = true;
}

void RestoreShrunkPaddle(Model& m) {
    if (!m.PaddleShrunk) return;
    m.PaddleShrunk = false;
    Sprite& paddle = m.imgPaddle;
    paddle.Width = Single(double(paddle.Width) * 1.5);
    if (paddle.Right() > geometry::kRightWallLeft) {
        paddle.Left = Single(double(geometry::kRightWallLeft) - paddle.Width);
    }
}

} // namespace tarvolin
