// A save: a finished game's score merged into the two score files, and the board's turn at the
// same files. Every change to the files is made holding the scores folder's lock, by whoever
// holds it; a save that cannot have the lock in time leaves its entry waiting instead. It reports
// what happened and shows nothing itself: telling the player is the caller's job.
#pragma once

#include <chrono>
#include <string>
#include <system_error>

#include "model/model.h"
#include "scores/journal.h"

namespace tarvolin {

// What a save did: whether the score entered the table, what became of the files, and why, when
// they could not be saved as they should.
struct ScoreSave {
    // The score entered the table: in memory, and in the files unless `outcome` says otherwise.
    bool entered = false;
    enum class Outcome {
        Saved,      // the files hold the table, or nothing needed writing, or the entry waits
                    // in the folder for the lock (pending.h)
        NotSaved,   // the files are as they were: `error` says why
        Unfinished, // the new table is decided on the disk, but a step after the decision failed
                    // (`error`): the next turn at the table, a save or the next start, finishes
                    // it, and every reader meanwhile reads the new table
    };
    Outcome outcome = Outcome::Saved;
    std::error_code error; // empty when Saved
    // The score file the error concerns, when it is that one file rather than the folder, and what
    // went wrong with it: a file that exists but cannot be read (and so is not written over), or
    // one this program may not replace.
    enum class FileFault { None, CannotRead, CannotReplace };
    std::string file;
    FileFault fileFault = FileFault::None;
};

// How long a save waits for another copy of the game that is saving into the same folder.
inline constexpr std::chrono::milliseconds kLockWait{3000};

// Re-reads the two files in `folder` into the table, records Score under PlayerName in the
// block LowestSpeed selects, and commits both files together if the table changed. The whole
// of it holds the folder's lock (FolderLock), waiting at most `lockWait`; before its own entry
// it merges the entries that other saves left waiting for the lock, in the order their games
// ended. Without the lock in time it leaves its entry waiting in the folder (pending.h).
//
// Never throws: the slots whose read fails keep their values and the merge is made in memory.
// The table is written only whole and only over files that were read whole; a save that cannot
// be made leaves the old table as it was and says why.
ScoreSave MergeHighScore(Model& m, const std::string& folder,
                         std::chrono::milliseconds lockWait = kLockWait);

// The table as the board shows it, and what became of the entries that waited for the lock, which
// the board's turn merges into the files: `merge` is NotSaved, with the reason, when they were
// there and could not be written (they wait on, and are not lost); otherwise it reports nothing.
struct TableShown {
    ScoreFiles files;
    ScoreSave merge;
};

// The two files as the board shows them. Holding the lock (waiting at most `lockWait`), it first
// finishes a commit that was cut short and merges the entries waiting for the lock into the
// files; without the lock it reads the table as the last whole commit left it. The model, and
// so the table of this window's next save, is not touched.
TableShown ReadHighScoreFiles(const std::string& folder,
                              std::chrono::milliseconds lockWait = kLockWait);

} // namespace tarvolin
