// Saving a finished game's score, and telling the player when it could not be saved.
#include <cctype>

#include "flow/handlers.h"
#include "model/texts.h"
#include "scores/board.h"
#include "scores/files.h"
#include "scores/store.h"

namespace tarvolin {

namespace {

// The box's text: the folder, and why the save failed ("Permission denied"), naming the score
// file when the fault lies with that one file.
std::string SaveFailedText(const std::string& folder, const ScoreSave& saved) {
    std::string why = saved.error.message();
    if (!saved.file.empty()) {
        why = NameOf(saved.file) +
              (saved.unreadable ? " could not be read: " : " could not be written: ") + why;
    }
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    return "Your high scores could not be saved in the folder\r\n" + folder + "\r\n\r\n" + why +
           ".";
}

} // namespace

void SaveHighScore(Game& g) {
    const std::string folder = g.host.ScoresFolder();
    const ScoreSave saved = MergeHighScore(g, folder);
    // A score the player has earned must not vanish without a word: the first failed save of a
    // run says so, once. The game goes on, and the files that were there stay whole.
    if (saved.error && !g.SaveFailureShown) {
        g.SaveFailureShown = true;
        g.host.ShowMessage(SaveFailedText(folder, saved), kBoardTitle);
    }
}

} // namespace tarvolin
