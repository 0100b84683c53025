// Paddle control: the paddle moves by the held arrow key and stops flush against the side walls.
// Only one key is tracked, the one pressed last (KeyHeld): the paddle moves while it is an arrow
// key and stops when it is released or another key is pressed.
#include "model/keys.h"
#include "model/numeric.h"
#include "model/stages.h"

namespace tarvolin {

void MovePaddle(Model& m) {
    Sprite& paddle = m.imgPaddle;
    // Each rule reads the geometry afresh, so it sees the Left the rule before it wrote. A
    // paddle that reaches or passes a wall in this step is set flush against it.
    const float leftEdge = m.lftWall.Right();
    const float rightEdge = m.rhtWall.Left;
    if (m.KeyHeld == key::Left) {
        if (leftEdge < paddle.Left) paddle.Left = Single(double(paddle.Left) - m.PaddleSpeed);
        if (!(leftEdge < paddle.Left)) paddle.Left = leftEdge;
    }
    if (m.KeyHeld == key::Right) {
        if (paddle.Right() < rightEdge) paddle.Left = Single(double(paddle.Left) + m.PaddleSpeed);
        if (!(paddle.Right() < rightEdge)) paddle.Left = Single(double(rightEdge) - paddle.Width);
    }
}

} // namespace tarvolin
