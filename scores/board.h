// The high-score board: the whole table in message boxes of two ball speeds' blocks each (Slow and
// Medium in the first, Fast and Very Fast in the second), read straight from the two files every
// time it is shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace tarvolin {

// The board's boxes, in the order they are shown.
using BoardTexts = std::vector<std::string>;

// Builds the boxes' texts from the two files' bytes (empty for a missing or unreadable file).
// BoardScore receives every score the board reads and keeps the last one for the next display:
// a read past the end of a file shows the last score read, even one from an earlier display.
BoardTexts BuildBoardTexts(std::string_view scoreBytes, std::string_view nameBytes,
                           BoardValue& BoardScore);

// A number as the board shows it: a leading blank unless it is negative, whole numbers as their
// digits, others with up to 15 significant digits (" 1500", "-3", " 12.5", " 1E+20").
std::string BoardNumber(double value);

} // namespace tarvolin
