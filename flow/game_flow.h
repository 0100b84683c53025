// Starting, pausing, ending and losing games.
#pragma once

#include "core/game.h"

namespace tarvolin {

// The last ball is lost: "Game Over!", then End Game (which saves the score) and the board.
void GameOver(Game& g);

} // namespace tarvolin
