// The ball and paddle speeds of the Speed menu. Every speed is a distance per game step.
#pragma once

#include <array>
#include <cstdint>

#include "model/model.h"

namespace tarvolin {

struct BallSpeed {
    MenuItem Model::*item;
    std::int16_t base; // twips per step on each axis for a served ball
    std::int16_t code; // the high-score block: 1 Slow .. 4 Very Fast
};

// Slow, Medium, Fast, Very Fast; the base speeds stand 1 : 2 : 4 : 6.
inline constexpr std::array<BallSpeed, 4> kBallSpeeds = {{{&Model::mnuSlow, 16, 1},
                                                          {&Model::mnuMedium, 32, 2},
                                                          {&Model::mnuFast, 64, 3},
                                                          {&Model::mnuVfast, 96, 4}}};

struct PaddleSpeed {
    MenuItem Model::*item;
    std::int16_t speed; // twips per step
};

// Slow, Medium, Fast.
inline constexpr std::array<PaddleSpeed, 3> kPaddleSpeeds = {
    {{&Model::mnuSlowPaddle, 45}, {&Model::mnuMedPaddle, 90}, {&Model::mnuFastPaddle, 135}}};

// The ball speed a ball is served at: the first checked item, Very Fast looked at first.
// Null when no item is checked.
const BallSpeed* ServeSpeed(const Model& m);

// Gives the ball the velocity of a new serve at that speed: down and to the left, base twips on
// each axis. Returns the speed, or null (and leaves the velocity) when no item is checked.
const BallSpeed* ServeVelocity(Model& m);

} // namespace tarvolin
