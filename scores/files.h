// The files of the scores folder and the few operations the store and the board need on them,
// each made through the file calls of file_calls.h. None of them stops the game: each says what
// went wrong and leaves the caller to decide.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <vector>

namespace tarvolin {

// The names of the scores file and the names file in the scores folder.
inline constexpr const char* kScoresFile = "Tarvolin-Scores.txt";
inline constexpr const char* kNamesFile = "Tarvolin-Names.txt";

// The error for a score file that is there but is not a regular file (a folder, a device).
std::error_code NotARegularFile(mode_t mode);

// Full paths of the scores file and the names file: the folder, "/" and the name.
std::string ScoresFilePath(const std::string& folder);
std::string NamesFilePath(const std::string& folder);
// Both, the scores file's first.
std::array<std::string, 2> ScoreFilePaths(const std::string& folder);

// The folder part of a path ("." for a bare name, "/" for a file in the root) and its last part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The file a write to `path` really goes to: a symbolic link is followed, as writing through it
// would be, so the player's link to a table kept elsewhere stays a link.
std::string WriteTarget(const std::string& path);

// Opens the file for appending and closes it again: a missing file is created empty, an
// existing one is left as it is. A directory, a pipe or a device in its place is left alone.
void CreateIfMissing(const std::string& path);

// A file's bytes as read, at most the first `limit` of them. `error` is empty when the file was
// read whole, or when it does not exist (ENOENT, or ENOTDIR for a folder that is not one), which
// `missing` then tells; otherwise it says why the file could not be read, and `bytes` holds what
// could. A file that is not a regular one cannot be read.
struct FileBytes {
    std::string bytes;
    std::error_code error;
    bool missing = false;
};
FileBytes ReadFileBytes(const std::string& path, std::size_t limit = std::size_t{16} << 20);

// Writes a new file whole and flushes it to the disk: an existing file of that name is replaced
// by a fresh one with the mode `mode` (before the umask when `exactMode` is false). On a failure
// the part written is removed again, and the reason returned.
std::error_code WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode,
                             bool exactMode);

// Makes the names in a folder (files created, renamed or removed there) durable on the disk.
std::error_code SyncFolder(const std::string& folder);

std::error_code RenameFile(const std::string& from, const std::string& to);
// Removes a file; one that is already gone counts as removed.
std::error_code RemoveFile(const std::string& path);
// The names in a folder; none when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// The lock that makes every change to the scores folder one step among all copies of the game
// using it: a save's read, merge and commit, and the board's tidying up after a save that was
// cut short. Without it two copies ending a game at the same instant both read the old table,
// and the later commit drops the other's entry.
//
// It is an advisory lock (flock) on the scores folder itself, held from before the read until
// after the last rename. Another copy holding it is waited for, but only up to `wait`, so a copy
// hung mid-save never hangs this one: the lock is then Busy. A folder that cannot be opened, or
// a file system that keeps no such locks, leaves it Unavailable; no copy can hold it there.
class FolderLock {
  public:
    enum State { Held, Busy, Unavailable };

    FolderLock(const std::string& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State Status() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = Unavailable;
};

} // namespace tarvolin
