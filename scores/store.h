// The high-score store: the player's name, and the merge of a finished game's score into the two
// score files in the scores folder. It reports what a save did and shows nothing itself.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "model/host.h"
#include "model/model.h"
#include "scores/journal.h"

namespace tarvolin {

// Where the player's name comes from, in this order. The first three win when set, so that the
// entries a table holds under the name one of them gives stay that player's; a Linux session sets
// none of them but LOGNAME and USER.
inline constexpr const char* kPlayerNameVariables[] = {"NWUSERNAME", "LOGIN", "USERNAME", "LOGNAME",
                                                       "USER"};

// The player's name, read once when the main window loads: the first of kPlayerNameVariables
// that yields a name after CleanPlayerName; empty when none does.
std::string ReadPlayerName(Host& host);

// A name from the environment as the table keeps it: made safe for the names file (quotation
// marks become apostrophes, control characters blanks), every letter upper-cased, blanks
// removed at both ends, and cut to kNameCharacters characters.
std::string CleanPlayerName(std::string_view raw);

// Text with every letter in upper case: UTF-8 characters by the Unicode case tables, the same
// whatever the process's locale; bytes that are not valid UTF-8 are kept as they are.
std::string UpperCase(std::string_view text);

// What a save did: whether the score entered the table, and why the table could not be saved
// (empty when it was, or when there was nothing to save).
struct ScoreSave {
    bool changed = false;
    std::error_code error;
    // The score file the error concerns, when it is that one file rather than the folder: a
    // file that exists but cannot be read (and so is not written over), or that this program
    // may not replace.
    std::string file;
    bool unreadable = false; // the file could not be read
};

// How long a save waits for another copy of the game that is saving into the same folder.
inline constexpr std::chrono::milliseconds kLockWait{3000};

// Re-reads the two files in `folder` into the table, records Score under PlayerName in the
// block LowestSpeed selects, and commits both files together if the table changed. The whole
// of it holds the folder's lock (FolderLock), waiting at most `lockWait`; before its own entry
// it merges the entries that other saves left waiting for the lock, in the order their games
// ended. Without the lock in time it leaves its entry waiting in the folder (pending.h).
//
// Never throws: the slots whose read fails keep their values and the merge is made in memory.
// The table is written only whole and only over files that were read whole; a save that cannot
// be made leaves the old table as it was and says why.
ScoreSave MergeHighScore(Model& m, const std::string& folder,
                         std::chrono::milliseconds lockWait = kLockWait);

// The two files as the board shows them. Holding the lock (waiting at most `lockWait`), it first
// finishes a commit that was cut short and merges the entries waiting for the lock into the
// files; without the lock it reads the table as the last whole commit left it. The model, and
// so the table of this window's next save, is not touched.
ScoreFiles ReadHighScoreFiles(const std::string& folder,
                              std::chrono::milliseconds lockWait = kLockWait);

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
