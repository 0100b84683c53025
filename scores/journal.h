// The two score files replaced as one. Line k of the scores file belongs to line k of the names
// file, so a table whose scores are new and whose names are old credits every player with
// another's score, and nothing would ever mend it. A save therefore commits both files through a
// small journal in the scores folder, and whoever next holds the folder's lock (the next save,
// or the next board, the first one of a run among them) finishes or undoes a commit that a crash
// or a power cut cut short, so that the table is always the whole old one or the whole new one.
//
// The journal's files, each there only while a commit is under way:
//   - the new files, named after the file each replaces with ".new" added, beside it (beside
//     the file a symbolic link leads to, when the score file is one);
//   - the commit marker, "Tarvolin-Commit" in the scores folder, naming the files the new ones
//     replace, with a checksum so that a marker cut short counts as none.
// A commit: write and flush both new files, flush their folders; write and flush the marker,
// flush the folder; rename both new files over the old ones, flush the folders; remove the
// marker. A marker that stands means both new files are whole on the disk, so the next holder
// of the lock renames whichever of them is still there; new files without a marker are
// discarded, and the old table stands.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "scores/files.h"

namespace tarvolin {

// Both files of a scores folder as the store and the board find them.
struct ScoreFiles {
    std::string scoresPath, namesPath;
    FileBytes scores, names;
};

// Creates a missing file empty, so that from the first read on (the first board) both files
// stand in the folder, then reads both files as the last whole commit left them: where a commit
// marker stands, a new file its renames have not yet reached is read in place of the old one. So
// even without the lock (another copy holds it) the table read is whole, never old scores beside
// new names.
ScoreFiles ReadScoreFiles(const std::string& folder);

// Why a commit did not happen: the error, and the score file it concerns when it is one file
// rather than the folder (a file this program may not replace).
struct CommitFault {
    std::error_code error;
    std::string file;
};

// Replaces both files of `folder` together, keeping each file's permissions. Each file must be
// a regular file this program may write, or missing. Any failure before the renames leaves the
// old table as it was; a failure after the first rename leaves the marker for the next holder
// of the lock to finish, and is reported all the same. To be called holding the lock.
CommitFault CommitScoreFiles(const std::string& folder, std::string_view scoreBytes,
                             std::string_view nameBytes);

// The first thing every holder of the lock does: finishes a marked commit or discards an
// unmarked one, and removes the hidden temporary files that earlier versions of the game left
// when a save was cut short. Returns why a marked commit could not be finished; the table must
// not be written then.
std::error_code SettleJournal(const std::string& folder);

} // namespace tarvolin
