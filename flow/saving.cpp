// Saving a finished game's score, and telling the player when the scores folder failed it.
#include "flow/saving.h"

#include <cctype>

#include "flow/handlers.h"
#include "model/texts.h"
#include "scores/board.h"
#include "scores/files.h"

namespace tarvolin {

namespace {

// Why, as one sentence: the reason ("Permission denied"), naming the score file when the fault
// lies with that one file.
std::string Why(const ScoreSave& turn) {
    std::string why = turn.error.message();
    if (!turn.file.empty()) {
        why =
            NameOf(turn.file) +
            (turn.fileFault == ScoreSave::FileFault::CannotRead ? kFileNotRead : kFileNotWritten) +
            why;
    }
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    return why + ".";
}

// The box's text: what happened, the folder, and why.
std::string FaultText(const std::string& folder, const ScoreSave& turn, ScoresTurn what) {
    const std::string where =
        std::string(kScoresFolderIntro) + "\r\n" + folder + "\r\n\r\n" + Why(turn);
    if (what == ScoresTurn::WaitingEntries)
        return kWaitingNotAddedText + where + "\r\n\r\n" + kWaitingNotAddedOutcome;
    if (turn.outcome == ScoreSave::Outcome::Unfinished)
        return kSaveUnfinishedText + where + "\r\n\r\n" + kSaveUnfinishedOutcome;
    return kSaveFailedText + where;
}

} // namespace

void TellScoresFault(Game& g, const std::string& folder, const ScoreSave& turn, ScoresTurn what) {
    if (turn.outcome == ScoreSave::Outcome::Saved || g.SaveFailureShown) return;
    g.SaveFailureShown = true;
    g.host.ShowMessage(FaultText(folder, turn, what), kBoardTitle);
}

void SaveHighScore(Game& g) {
    const std::string folder = g.host.ScoresFolder();
    // A score the player has earned must not vanish without a word: the first failed save of a
    // run says so, once. The game goes on, and the files that were there stay whole.
    TellScoresFault(g, folder, MergeHighScore(g, folder), ScoresTurn::Save);
}

} // namespace tarvolin
