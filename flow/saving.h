// Telling the player what went wrong with the scores folder: once a run, so that a score never
// vanishes without a word and a box does not follow every game.
#pragma once

#include <string>

#include "model/game.h"
#include "scores/save.h"

namespace tarvolin {

// What a turn at the table was: the end of a game, or the board merging the entries that waited
// for the lock.
enum class ScoresTurn { Save, WaitingEntries };

// The first fault of a run with the scores folder opens a box saying what happened (the folder,
// the reason, and whether the table was saved); the later ones, and a turn without a fault, say
// nothing (Game::SaveFailureShown).
void TellScoresFault(Game& g, const std::string& folder, const ScoreSave& turn, ScoresTurn what);

} // namespace tarvolin
