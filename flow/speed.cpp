// Choosing a speed takes effect at once, in any state of the game: the ball in play keeps its
// direction and its velocity is scaled by the ratio of the new base speed to the old.
#include "flow/handlers.h"
#include "model/numeric.h"
#include "model/speeds.h"

namespace tarvolin {

namespace {

// × mul, then ÷ div with rounding (half to even) when div > 1. The product is a 16-bit one.
struct Rescale {
    std::int16_t mul, div;
};
// Rows: the old setting; columns: the chosen one (Slow, Medium, Fast, Very Fast).
constexpr Rescale kRescale[4][4] = {
    {{1, 1}, {2, 1}, {4, 1}, {6, 1}},
    {{1, 2}, {1, 1}, {2, 1}, {3, 1}},
    {{1, 4}, {1, 2}, {1, 1}, {3, 2}},
    {{1, 6}, {1, 3}, {2, 3}, {1, 1}},
};

std::int16_t Apply(const Rescale& rule, std::int16_t v) {
    v = Mul16(v, rule.mul);
    return rule.div > 1 ? CInt(double(v) / rule.div) : v;
}

void ChooseBallSpeed(Model& m, std::size_t chosen) {
    const BallSpeed* old = ServeSpeed(m);
    if (old && old != &kBallSpeeds[chosen]) {
        const Rescale& rule = kRescale[old - kBallSpeeds.data()][chosen];
        m.BallDX = Apply(rule, m.BallDX);
        m.BallDY = Apply(rule, m.BallDY);
    }
    for (std::size_t i = 0; i < kBallSpeeds.size(); ++i) {
        (m.*kBallSpeeds[i].item).Checked = (i == chosen);
    }
    // The score is filed under the slowest speed used during the game: a faster choice never
    // moves it to a faster block. (Before the first game, New Game overwrites whatever this sets.)
    switch (kBallSpeeds[chosen].code) {
    case 1: m.LowestSpeed = 1; break;
    case 2:
        if (m.LowestSpeed != 1) m.LowestSpeed = 2;
        break;
    case 3:
        if (m.LowestSpeed == 4) m.LowestSpeed = 3;
        break;
    default: break;
    }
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
