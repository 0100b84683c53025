// The high-score table: a block of slots for each ball speed, best first in each block. A
// game's score is filed under the slowest ball speed used during the game, and each player holds
// at most one entry per speed.
#include "scores/store.h"

#include "model/speeds.h"
#include "scores/record.h"

namespace tarvolin {

namespace {

// The speeds' blocks, as the ball speeds' table gives them.
constexpr std::array<SpeedBlock, kBallSpeeds.size()> kSpeedBlocks = [] {
    std::array<SpeedBlock, kBallSpeeds.size()> blocks{};
    for (std::size_t i = 0; i < kBallSpeeds.size(); ++i)
        blocks[i] = {kBallSpeeds[i].code, kBallSpeeds[i].firstSlot, LastSlot(kBallSpeeds[i])};
    return blocks;
}();

} // namespace

const SpeedBlock* BlockForSpeed(std::int16_t speed) {
    for (const SpeedBlock& block : kSpeedBlocks) {
        if (block.speed == speed) return &block;
    }
    return nullptr;
}

void CalculateHighScores(Model& m, std::int16_t FirstSlot, std::int16_t LastSlot) {
    if (MergeIntoBlock(m.HighScores, m.HighScoreNames, FirstSlot, LastSlot, m.Score,
                       m.PlayerName)) {
        m.ScoresChanged = true;
    }
}

bool MergeIntoBlock(ScoreColumn& scores, NameColumn& names, std::int16_t FirstSlot,
                    std::int16_t LastSlot, std::int16_t S, const std::string& N) {
    if (FirstSlot < 1 || LastSlot > kSlots || FirstSlot > LastSlot) return false;

    // The reference slot: the player's own entry, or the block's last slot for a new player.
    int i = LastSlot;
    for (int k = FirstSlot; k <= LastSlot; ++k) {
        if (names[k] == N) {
            i = k;
            break;
        }
    }
    if (scores[i] >= S) return false;

    // The new entry goes below every entry that scored as much or more: ties keep the older
    // entry on top. Slot i itself scores less than S, so P <= i.
    int P = FirstSlot;
    while (P < i && scores[P] >= S) ++P;

    // Shift the entries from P down by one; the entry in slot i drops out.
    const std::string name = N; // N may name a slot that moves
    for (int k = i; k > P; --k) {
        scores[k] = scores[k - 1];
        names[k] = std::move(names[k - 1]);
    }
    scores[P] = S;
    names[P] = name;
    return true;
}

} // namespace tarvolin
