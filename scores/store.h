// The high-score store: the player's name, and the merge of a finished game's score into the two
// score files in the scores folder. It reports what a save did and shows nothing itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "model/host.h"
#include "model/model.h"

namespace tarvolin {

// Where the player's name comes from, in this order. The first three are what the game has
// always read, and still win when set so that existing tables keep their names; a Linux
// session sets none of them but LOGNAME and USER.
inline constexpr const char* kPlayerNameVariables[] = {"NWUSERNAME", "LOGIN", "USERNAME", "LOGNAME",
                                                       "USER"};

// The player's name, read once when the main window loads: the first of kPlayerNameVariables
// that yields a name after CleanPlayerName; empty when none does.
std::string ReadPlayerName(Host& host);

// A name from the environment as the table keeps it: made safe for the names file (quotation
// marks become apostrophes, control characters blanks), ASCII letters upper-cased (bytes from
// 128 up left alone, so UTF-8 stays intact), blanks removed at both ends.
std::string CleanPlayerName(std::string_view raw);

// What a save did: whether the score entered the table (and the files were rewritten), and why
// a file could not be rewritten (empty when both were, or when there was nothing to write).
struct ScoreSave {
    bool changed = false;
    std::error_code error;
};

// How long a save waits for another copy of the game that is saving into the same folder.
inline constexpr std::chrono::milliseconds kLockWait{3000};

// Re-reads the two files in `folder` into the table, records Score under PlayerName in the
// block LowestSpeed selects, and rewrites both files if the table changed. Never fails: a file
// that cannot be read is passed over, and a rewrite that fails leaves the old file whole and is
// reported. The whole of it holds the folder's lock (FolderLock), waiting at most `lockWait`.
ScoreSave MergeHighScore(Model& m, const std::string& folder,
                         std::chrono::milliseconds lockWait = kLockWait);

// Merges Score and PlayerName into slots FirstSlot..LastSlot of the table in memory.
void CalculateHighScores(Model& m, std::int16_t FirstSlot, std::int16_t LastSlot);

} // namespace tarvolin
