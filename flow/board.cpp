// High Scores: the board, read straight from the two score files every time it is shown.
#include "scores/board.h"
#include "flow/handlers.h"
#include "model/texts.h"
#include "scores/store.h"

namespace tarvolin {

void mnuHigh_Click(Game& g) {
    // A running game is paused first and stays paused; a game waiting for Space keeps waiting.
    if (g.GameRunning) mnuPause_Click(g);

    const ScoreFiles files = ReadHighScoreFiles(g.host.ScoresFolder());
    for (const std::string& box :
         BuildBoardTexts(files.scores.bytes, files.names.bytes, g.BoardScore))
        g.host.ShowMessage(box, kBoardTitle);
}

} // namespace tarvolin
