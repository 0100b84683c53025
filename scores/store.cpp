// The high-score table: twenty slots, four speed blocks of five, best first in each block. A
// game's score is filed under the slowest ball speed used during the game, and each player holds
// at most one entry per speed.
#include "scores/store.h"

#include "scores/record.h"

namespace tarvolin {

namespace {

constexpr std::array<SpeedBlock, 4> kSpeedBlocks = {{
    {1, 1, 5},   // Slow
    {2, 6, 10},  // Medium
    {3, 11, 15}, // Fast
    {4, 16, 20}, // Very Fast
}};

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

bool MergeIntoBlock(std::array<std::int16_t, 21>& scores, std::array<std::string, 21>& names,
                    std::int16_t FirstSlot, std::int16_t LastSlot, std::int16_t S,
                    const std::string& N) {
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
