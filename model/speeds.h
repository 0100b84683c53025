// The ball and paddle speeds of the Speed menu. Every speed is a distance per game step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/model.h"

namespace tarvolin {

struct BallSpeed {
    MenuItem Model::*item;  // the menu item (its caption and shortcut are in flow/menu.h)
    std::int16_t base;      // twips per step on each axis for a served ball
    std::int16_t code;      // its score code: LowestSpeed, and a waiting score entry's speed
    std::int16_t firstSlot; // its block in the score files: kBlockSlots slots from this one
    const char* heading;    // the block's heading on the high-score board
};

// The ball speeds, slowest first; the base speeds stand 1 : 2 : 4 : 6. Rows are only ever
// appended, each with the next code and the next block of slots (and kBallSpeedCount one more):
// the order is the score files' layout, and the codes are kept in the files of waiting entries,
// so a speed put between two others would file every stored score under another speed. A new
// speed is also faster than the last, since the slowest speed of a game is told by its code.
inline constexpr std::array<BallSpeed, kBallSpeedCount> kBallSpeeds = {{
    {&Model::mnuSlow, 16, 1, 1, "SLOW"},
    {&Model::mnuMedium, 32, 2, 6, "MEDIUM"},
    {&Model::mnuFast, 64, 3, 11, "FAST"},
    {&Model::mnuVfast, 96, 4, 16, "VERY FAST"},
}};

namespace detail {
constexpr bool BallSpeedsFollowOn() {
    for (std::size_t i = 0; i < kBallSpeeds.size(); ++i) {
        const BallSpeed& s = kBallSpeeds[i];
        if (!s.item || !s.heading || s.code != int(i) + 1 ||
            s.firstSlot != int(i) * kBlockSlots + 1 || (i > 0 && s.base <= kBallSpeeds[i - 1].base))
            return false;
    }
    return true;
}
} // namespace detail
static_assert(detail::BallSpeedsFollowOn(),
              "each ball speed has its item and heading, the next code, the next block of slots "
              "and a faster base speed than the row before");

// The last slot of a speed's block.
constexpr std::int16_t LastSlot(const BallSpeed& s) {
    return static_cast<std::int16_t>(s.firstSlot + kBlockSlots - 1);
}

// The speed of a score code; null for a number that is no speed's code.
constexpr const BallSpeed* BallSpeedOfCode(int code) {
    for (const BallSpeed& s : kBallSpeeds)
        if (s.code == code) return &s;
    return nullptr;
}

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
