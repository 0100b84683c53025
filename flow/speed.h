// The ball- and paddle-speed settings of the Speed menu.
#pragma once

#include <array>
#include <cstdint>

#include "core/model.h"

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

// The ball speed a ball is served at: the first checked item, Very Fast looked at first.
// Null when no item is checked.
const BallSpeed* ServeSpeed(const Model& m);

} // namespace tarvolin
