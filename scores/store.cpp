// The high-score table: twenty slots, four speed blocks of five, best first in each block. A
// game's score is filed under the slowest ball speed used during the game, and each player holds
// at most one entry per speed.
#include "scores/store.h"

#include <array>

#include "scores/files.h"
#include "scores/record.h"

namespace tarvolin {

namespace {

constexpr int kSlots = 20;

// The block of slots for each ball-speed code (LowestSpeed).
struct SpeedBlock {
    std::int16_t speed, firstSlot, lastSlot;
};
constexpr std::array<SpeedBlock, 4> kSpeedBlocks = {{
    {1, 1, 5},   // Slow
    {2, 6, 10},  // Medium
    {3, 11, 15}, // Fast
    {4, 16, 20}, // Very Fast
}};

} // namespace

std::string CleanPlayerName(std::string_view raw) {
    std::string name = CleanNameText(raw);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

std::string ReadPlayerName(Host& host) {
    for (const char* variable : kPlayerNameVariables) {
        std::string name = CleanPlayerName(host.Environment(variable));
        if (!name.empty()) return name;
    }
    return {};
}

ScoreSave MergeHighScore(Model& m, const std::string& folder, std::chrono::milliseconds lockWait) {
    // From the read to the last rename no other copy of the game saves into this folder.
    const FolderLock lock(folder, lockWait);

    // Read the table afresh: another copy of the game may have saved scores since the last
    // merge. A slot whose read fails (a missing or short file) keeps the value it had.
    const ScoreFiles files = OpenScoreFiles(folder);
    FieldReader scores(files.scoreBytes), names(files.nameBytes);
    for (int k = 1; k <= kSlots; ++k) {
        if (auto f = scores.Next()) m.HighScores[k] = ScoreValue(*f);
        if (auto f = names.Next()) m.HighScoreNames[k] = std::move(f->text);
    }

    m.ScoresChanged = false;
    for (const SpeedBlock& block : kSpeedBlocks) {
        if (block.speed == m.LowestSpeed) CalculateHighScores(m, block.firstSlot, block.lastSlot);
    }
    if (!m.ScoresChanged) return {};

    // All twenty slots are written, so each file holds exactly twenty lines afterwards. The two
    // files succeed or fail independently.
    std::array<NewContents, 2> rewrite = {{{files.scoresPath, {}, {}}, {files.namesPath, {}, {}}}};
    for (int k = 1; k <= kSlots; ++k) {
        rewrite[0].bytes += ScoreLine(m.HighScores[k]);
        rewrite[1].bytes += NameLine(m.HighScoreNames[k]);
    }
    ReplaceFileContents(rewrite);
    return {true, rewrite[0].error ? rewrite[0].error : rewrite[1].error};
}

void CalculateHighScores(Model& m, std::int16_t FirstSlot, std::int16_t LastSlot) {
    if (FirstSlot < 1 || LastSlot > kSlots || FirstSlot > LastSlot) return;
    const std::int16_t S = m.Score;
    const std::string& N = m.PlayerName;

    // The reference slot: the player's own entry, or the block's last slot for a new player.
    int i = LastSlot;
    for (int k = FirstSlot; k <= LastSlot; ++k) {
        if (m.HighScoreNames[k] == N) {
            i = k;
            break;
        }
    }
    if (m.HighScores[i] >= S) return;

    // The new entry goes below every entry that scored as much or more: ties keep the older
    // entry on top. Slot i itself scores less than S, so P <= i.
    int P = FirstSlot;
    while (P < i && m.HighScores[P] >= S) ++P;

    // Shift the entries from P down by one; the entry in slot i drops out.
    for (int k = i; k > P; --k) {
        m.HighScores[k] = m.HighScores[k - 1];
        m.HighScoreNames[k] = std::move(m.HighScoreNames[k - 1]);
    }
    m.HighScores[P] = S;
    m.HighScoreNames[P] = N;
    m.ScoresChanged = true;
}

} // namespace tarvolin
