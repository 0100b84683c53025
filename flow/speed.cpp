// Choosing a speed takes effect at once, in any state of the game: the ball in play keeps its
// direction and its velocity is scaled by the ratio of the new base speed to the old.
#include <numeric>

#include "flow/handlers.h"
#include "model/numeric.h"
#include "model/speeds.h"

namespace tarvolin {

namespace {

// Scales a velocity component by the ratio of the chosen base speed to the old one, in lowest
// terms: × the numerator, then ÷ the denominator with rounding (half to even) when it is above
// 1. The product is a 16-bit one. (Slow to Very Fast is × 6; Very Fast to Fast is × 2 ÷ 3.)
std::int16_t Rescale(std::int16_t v, const BallSpeed& from, const BallSpeed& to) {
    const int common = std::gcd(int(from.base), int(to.base));
    const auto mul = static_cast<std::int16_t>(to.base / common);
    const int div = from.base / common;
    v = Mul16(v, mul);
    return div > 1 ? CInt(double(v) / div) : v;
}

void ChooseBallSpeed(Model& m, std::size_t chosen) {
    const BallSpeed& speed = kBallSpeeds[chosen];
    const BallSpeed* old = ServeSpeed(m);
    if (old && old != &speed) {
        m.BallDX = Rescale(m.BallDX, *old, speed);
        m.BallDY = Rescale(m.BallDY, *old, speed);
    }
    for (std::size_t i = 0; i < kBallSpeeds.size(); ++i) {
        (m.*kBallSpeeds[i].item).Checked = (i == chosen);
    }
    // The score is filed under the slowest speed used during the game: a faster choice never
    // moves it to a faster block. Slow and Medium take their place unless a slower speed is
    // held; a faster speed only replaces a faster one. (Before the first game LowestSpeed is 0,
    // which only Slow and Medium replace; New Game overwrites whatever this sets.)
    const std::int16_t held = m.LowestSpeed;
    const bool slowerHeld = held >= kBallSpeeds.front().code && held < speed.code;
    const bool fasterHeld = held > speed.code && held <= kBallSpeeds.back().code;
    if (chosen < 2 ? !slowerHeld : fasterHeld) m.LowestSpeed = speed.code;
}

void ChoosePaddleSpeed(Model& m, std::size_t chosen) {
    for (std::size_t i = 0; i < kPaddleSpeeds.size(); ++i) {
        (m.*kPaddleSpeeds[i].item).Checked = (i == chosen);
    }
    m.PaddleSpeed = kPaddleSpeeds[chosen].speed;
}

} // namespace

void mnuSlow_Click(Game& g) {
    ChooseBallSpeed(g, 0);
}
void mnuMedium_Click(Game& g) {
    ChooseBallSpeed(g, 1);
}
void mnuFast_Click(Game& g) {
    ChooseBallSpeed(g, 2);
}
void mnuVfast_Click(Game& g) {
    ChooseBallSpeed(g, 3);
}

void mnuSlowPaddle_Click(Game& g) {
    ChoosePaddleSpeed(g, 0);
}
void mnuMedPaddle_Click(Game& g) {
    ChoosePaddleSpeed(g, 1);
}
void mnuFastPaddle_Click(Game& g) {
    ChoosePaddleSpeed(g, 2);
}

} // namespace tarvolin
