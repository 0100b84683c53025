// The two score files replaced as one. Line k of the scores file belongs to line k of the names
// file, so a table whose scores are new and whose names are old credits every player with
// another's score, and nothing would ever mend it. A save therefore commits both files through a
// small journal in the table's folder, and whoever next holds the table's lock (the next save,
// or the next board, the first one of a run among them) finishes or undoes a commit that a crash
// or a power cut cut short, so that the table is always the whole old one or the whole new one.
//
// The journal's files, each there only while a commit is under way:
//   - the new files, named after the file each replaces with ".new" added, beside it (beside
//     the file a symbolic link leads to, when the score file is one);
//   - the commit marker, "Tarvolin-Commit" in the folder the scores file really lives in (the
//     table's home, files.h), naming the files the new ones replace, with a checksum so that a
//     marker cut short counts as none.
// A commit: write and flush both new files, flush their folders; write and flush the marker,
// flush the folder; rename both new files over the old ones, flush the folders; remove the
// marker. A marker that stands means both new files are whole on the disk, so the next holder
// of the lock renames whichever of them is still there; new files without a marker are
// discarded, and the old table stands. Older versions kept the marker in the scores folder even
// where the files were links to another folder; such a marker is still finished.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "scores/files.h"

namespace tarvolin {

// Both files of a scores folder as the store and the board find them.
struct ScoreFiles {
    std::string scoresPath, namesPath;
    FileBytes scores, names;
    // Whether the two were read as one commit left them. A copy that holds the lock always reads
    // them so. One that does not may see another copy's commit move on while it reads; it reads
    // again, and after a few tries without a whole table it keeps the last one read, which may
    // pair one commit's scores with another's names: only to be shown, never merged into.
    bool whole = true;
};

// Creates a missing file empty, so that from the first read on (the first board) both files
// stand in the folder, then reads both files as the last whole commit left them: where a commit
// marker stands, a new file its renames have not yet reached is read in place of the old one. So
// even without the lock (another copy holds it) the table read is whole, never old scores beside
// new names, or else it says so (`whole`).
ScoreFiles ReadScoreFiles(const TablePlace& table);

// Why a commit did not happen, or did not finish: the error, and the score file it concerns
// when it is one file rather than the folder (a file this program may not replace). `decided`
// when the new table was already decided on the disk (its marker written) as the fault came: the
// next holder of the lock finishes it, and the table is the new one from then on.
struct CommitFault {
    std::error_code error;
    std::string file;
    bool decided = false;
};

// Replaces both files of the table together, keeping each file's permissions. Each file must be
// a regular file this program may write, or missing. Any failure before the marker is written
// leaves the old table as it was; a failure after it leaves the marker for the next holder of
// the lock to finish, and is reported as decided. To be called holding the lock.
CommitFault CommitScoreFiles(const TablePlace& table, std::string_view scoreBytes,
                             std::string_view nameBytes);

// The first thing every holder of the lock does: finishes a marked commit or discards an
// unmarked one, and removes the hidden temporary files that earlier versions of the game left
// when a save was cut short. Returns why a marked commit could not be finished; the table must
// not be written then.
std::error_code SettleJournal(const TablePlace& table);

// Whether a file of this name, in a scores folder or where its files lead, is the table's own:
// the commit marker, a new file (".new" after a score file's name), or a temporary file of an
// older version. Such a file is removed or replaced at the next turn at the table, so nothing
// else may be kept under its name (the waiting entries' names are pending.h's).
bool IsJournalName(std::string_view name);
// The journal's files for this table, wherever the links lead: the marker and the two new files.
std::array<std::string, 3> JournalFiles(const TablePlace& table);

} // namespace tarvolin
