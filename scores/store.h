// The high-score table's merge: where a ball speed files its scores, and how a finished game's
// score enters its block. It works on the table in memory; reading and writing the two files is
// a save's (scores/save.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/model.h"

namespace tarvolin {

// The block of slots a ball-speed code (LowestSpeed) files its scores under (kBallSpeeds: Slow 1
// to 5, Medium 6 to 10, ...); nothing for any other number.
struct SpeedBlock {
    std::int16_t speed, firstSlot, lastSlot;
};
const SpeedBlock* BlockForSpeed(std::int16_t speed);

// Merges score S under name N into slots FirstSlot..LastSlot of the table given by its two
// columns; true when it entered the score.
bool MergeIntoBlock(ScoreColumn& scores, NameColumn& names, std::int16_t FirstSlot,
                    std::int16_t LastSlot, std::int16_t S, const std::string& N);

// Merges Score and PlayerName into slots FirstSlot..LastSlot of the table in memory.
void CalculateHighScores(Model& m, std::int16_t FirstSlot, std::int16_t LastSlot);

} // namespace tarvolin
