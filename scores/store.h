// The high-score store: the player's name, and the merge of a finished game's score into the two
// score files in the scores folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/game.h"

namespace tarvolin {

// The player's name, read once when the main window loads: the first of NWUSERNAME, LOGIN and
// USERNAME that yields a name after CleanPlayerName.
std::string ReadPlayerName(Host& host);

// A name from the environment as the table keeps it: made safe for the names file (quotation
// marks become apostrophes, control characters blanks), ASCII letters upper-cased (bytes from
// 128 up left alone, so UTF-8 stays intact), blanks removed at both ends.
std::string CleanPlayerName(std::string_view raw);

// Records Score under PlayerName in the block LowestSpeed selects; rewrites both files if the
// table changed. Never fails: a file that cannot be read is passed over; a rewrite that fails
// leaves the old file whole, and the first one of a run tells the player in a message box.
void SaveHighScore(Game& g);

// The text of that box: the folder, and why the save failed ("Permission denied").
std::string SaveFailedText(const std::string& folder, const std::string& reason);

// Merges Score and PlayerName into slots FirstSlot..LastSlot of the table in memory.
void CalculateHighScores(Model& m, std::int16_t FirstSlot, std::int16_t LastSlot);

} // namespace tarvolin
