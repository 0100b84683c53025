// The player's name the table files a game's score under: read from the environment when the main
// window loads, made safe for the names file and upper-cased the same way on every machine.
#pragma once

#include <string>
#include <string_view>

#include "model/host.h"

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

} // namespace tarvolin
