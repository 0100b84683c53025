#include "testkit/pilot.h"

#include "model/keys.h"

namespace tarvolin::pilot {

float Middle(const Sprite& s) {
    return s.Left + s.Width / 2;
}

std::int16_t Follow(const Model& m, float aim) {
    if (m.lblContinue.Visible) return key::Space;
    const Sprite& ball = m.Ball(m.BallIndex);
    if (!m.GameRunning || !ball.Visible) return 0;
    const float diff = (Middle(ball) + aim) - Middle(m.imgPaddle);
    std::int16_t want = 0;
    if (diff > m.PaddleSpeed) want = key::Right;
    if (diff < -m.PaddleSpeed) want = key::Left;
    return want;
}

float VaryingAim(const Model& m) {
    // One of seven places, from a third of the paddle's width left of its middle to a third
    // right of it.
    const int spot = static_cast<int>((m.PaddleHits * 37 + m.Level * 11) % 7) - 3;
    return static_cast<float>(spot * m.imgPaddle.Width / 9.0);
}

} // namespace tarvolin::pilot
