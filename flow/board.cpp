// High Scores: the board, read straight from the two score files every time it is shown.
#include "scores/board.h"
#include "flow/handlers.h"
#include "flow/saving.h"
#include "model/texts.h"
#include "scores/save.h"

namespace tarvolin {

void mnuHigh_Click(Game& g) {
    // A running game is paused first and stays paused; a game waiting for Space keeps waiting.
    if (g.GameRunning) mnuPause_Click(g);

    const std::string folder = g.host.ScoresFolder();
    const TableShown shown = ReadHighScoreFiles(folder);
    if (g.BoardRead) g.BoardRead(shown.files.scores.bytes, shown.files.names.bytes);
    const BoardTexts boxes =
        BuildBoardTexts(shown.files.scores.bytes, shown.files.names.bytes, g.BoardScore);

    // Entries that waited for the lock and could not be written wait on, and are not lost; the
    // player hears of it once, before the board.
    TellScoresFault(g, folder, shown.merge, ScoresTurn::WaitingEntries);
    for (const std::string& box : boxes) g.host.ShowMessage(box, kBoardTitle);
}

} // namespace tarvolin
