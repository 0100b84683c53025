// The files of the scores folder and the few operations the store and the board need on them,
// each made through the file calls of file_calls.h. None of them stops the game: each says what
// went wrong and leaves the caller to decide.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <sys/stat.h>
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
// would be (one that leads to a file not made yet included), so the player's link to a table
// kept elsewhere stays a link. A path that is no link is given back as it is.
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
inline constexpr std::size_t kReadLimit = std::size_t{16} << 20;
FileBytes ReadFileBytes(const std::string& path, std::size_t limit = kReadLimit);

// A file read as ReadFileBytes reads it, and kept open until this object goes: while it is open
// no other file can take its place on the disk under the same identity, so a look at its path
// afterwards tells whether the path still names the very file read, grown by nothing since. (A
// file that cannot be read is taken as unchanged; a missing one as unchanged while it is still
// missing.)
class HeldFile {
  public:
    explicit HeldFile(std::string path, std::size_t limit = kReadLimit);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    const FileBytes& read() const { return read_; }
    FileBytes Take() { return std::move(read_); }
    bool Unchanged() const;

  private:
    std::string path_;
    FileBytes read_;
    int fd_ = -1;
    struct stat st_ {}; // as it was opened
};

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

// Where a scores folder's table really is. The two files may be symbolic links to a pair kept
// elsewhere, and several scores folders may lead to one pair: the table then lives where the
// links lead, and so do its lock, its journal and its waiting entries, so that every copy of the
// game that reaches one pair of files, through whatever links, takes turns on one lock and
// finishes one journal. Without links it is the scores folder itself.
struct TablePlace {
    std::string folder;                 // the scores folder, as the host names it
    std::array<std::string, 2> paths;   // the two files in it, the scores file's first
    std::array<std::string, 2> targets; // the files a write goes to (WriteTarget of each path)
    std::string home;                   // the folder the scores file really lives in
    std::error_code error; // set when where a file really is could not be told: write nothing
};
TablePlace LocateTable(const std::string& folder);

// The lock that makes every change to a table one step among all copies of the game using it: a
// save's read, merge and commit, and the board's tidying up after a save that was cut short.
// Without it two copies ending a game at the same instant both read the old table, and the later
// commit drops the other's entry.
//
// It is an advisory lock (flock) on the folder each of the two files really lives in (one folder,
// unless a link leads one file elsewhere), held from before the read until after the last
// rename; two folders are locked in one fixed order. Another copy holding it is waited for, but
// only up to `wait`, so a copy hung mid-save never hangs this one: the lock is then Busy. A lock
// refused for a passing reason (the kernel short of lock records, ENOLCK) is tried again within
// the same wait. A folder that cannot be opened, a file system that keeps no such locks
// (EOPNOTSUPP, ENOSYS), and a refusal that lasts the whole wait with no holder ever seen, leave
// it Unavailable: no copy can hold it there either.
class FolderLock {
  public:
    enum State { Held, Busy, Unavailable };

    FolderLock(const TablePlace& table, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State Status() const { return state_; }

  private:
    std::vector<int> fds_; // the folders held
    State state_ = Unavailable;
};

} // namespace tarvolin
