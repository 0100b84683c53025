// The high-score store: the player's name, and the merge of a finished game's score into the two
// score files in the program folder.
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
// table changed. Never fails: every file problem is passed over silently.
void SaveHighScore(Game& g);

// Merges Score and PlayerName into slots FirstSlot..LastSlot of the table in memory.
void CalculateHighScores(Model& m, std::int16_t FirstSlot, std::int16_t LastSlot);

} // namespace tarvolin
