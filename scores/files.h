// The two high-score files in the scores folder and the few operations the store and the board
// need on them. None of them stops at a failure: a file that cannot be created, read or written
// is passed over and the caller goes on with the next step; only the rewrite says why it failed.
#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvolin {

// Full paths of the scores file and the names file: the folder, "/" and the name.
std::string ScoresFilePath(const std::string& folder);
std::string NamesFilePath(const std::string& folder);

// Opens the file for appending and closes it again: a missing file is created empty, an
// existing one is left as it is. A directory, a pipe or a device in its place is left alone.
void CreateIfMissing(const std::string& path);

// The file's bytes, at most the first 16 MiB (far more than 20 records need); empty when the
// file is missing, unreadable or not a regular file.
std::string ReadFileBytes(const std::string& path);

// Both files of a scores folder as the store and the board find them: each created empty when
// missing, then read.
struct ScoreFiles {
    std::string scoresPath, namesPath;
    std::string scoreBytes, nameBytes;
};
ScoreFiles OpenScoreFiles(const std::string& folder);

// The lock that makes a save's read, merge and rewrite one step among all copies of the game
// saving into the same folder. Without it two copies ending a game at the same instant both read
// the old table, and the later rename drops the other's entry.
//
// It is an advisory lock (flock) on the scores folder itself, held from before the read until
// after the last rename. Another copy holding it is waited for, but only up to `wait`: a lock
// that cannot be had in that time (a copy hung mid-save) or at all (a file system without locks,
// a folder that cannot be opened) does not stop the game, which then saves without it.
class FolderLock {
  public:
    FolderLock(const std::string& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Whether the lock is held.
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// New contents for one file; after ReplaceFileContents, why the file was not replaced (empty
// when it was).
struct NewContents {
    std::string path;
    std::string bytes;
    std::error_code error;
};

// Replaces each file's contents so that a crash or a power loss at any moment leaves either the
// old file or the new one, never a truncated one: the bytes go to a temporary file in the same
// folder, are flushed to the disk, and the temporary file is renamed over the old one. Every
// temporary file is written and flushed before the first rename, so the files can disagree only
// for the instant between two renames. A file that this program may not write (read-only, or not
// a regular file) is left unchanged, as is everything when the folder cannot be written; each
// file succeeds or fails on its own.
void ReplaceFileContents(std::span<NewContents> files);

} // namespace tarvolin
