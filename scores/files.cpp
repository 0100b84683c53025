#include "scores/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "scores/file_calls.h"

namespace tarvolin {

namespace {

// How often a copy waiting for the folder's lock tries again: a turn at the table holds it only
// for a few small writes, flushes and renames.
constexpr std::chrono::milliseconds kLockPoll{10};

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// A file descriptor that closes itself.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) Files().close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Number() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Hands the descriptor over: it is no longer closed here.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now and tells whether the close succeeded (a late write error shows up here).
    bool Close() { return Files().close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = Files().write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::error_code NotARegularFile(mode_t mode) {
    return std::make_error_code(S_ISDIR(mode) ? std::errc::is_a_directory
                                              : std::errc::invalid_argument);
}

std::string ScoresFilePath(const std::string& folder) {
    return folder + "/" + kScoresFile;
}
std::string NamesFilePath(const std::string& folder) {
    return folder + "/" + kNamesFile;
}

std::array<std::string, 2> ScoreFilePaths(const std::string& folder) {
    return {ScoresFilePath(folder), NamesFilePath(folder)};
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WriteTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string target(real);
            std::free(real);
            return target;
        }
    }
    return path;
}

void CreateIfMissing(const std::string& path) {
    // Non-blocking, so a pipe standing in the file's place cannot hang the game.
    Fd fd(Files().open(path.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
}

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    FileBytes out;
    Fd fd(Files().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!fd.IsOpen()) {
        out.missing = errno == ENOENT || errno == ENOTDIR;
        if (!out.missing) out.error = LastError();
        return out;
    }
    struct stat st;
    if (Files().fstat(fd.Number(), &st) != 0) {
        out.error = LastError();
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = NotARegularFile(st.st_mode);
        return out;
    }
    char buf[65536];
    while (out.bytes.size() < limit) {
        ssize_t n = Files().read(fd.Number(), buf, std::min(sizeof buf, limit - out.bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) out.error = LastError();
        if (n <= 0) break;
        out.bytes.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

std::error_code WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode,
                             bool exactMode) {
    // A file left by an earlier attempt is replaced by a new one of this program's own.
    if (Files().unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
    Fd fd(Files().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (!fd.IsOpen()) return LastError();
    // The permissions of the file it stands in for; where the file system keeps none the new
    // file is still good.
    if (exactMode) Files().fchmod(fd.Number(), mode);
    std::error_code error;
    if (!WriteAll(fd.Number(), bytes) || Files().fsync(fd.Number()) != 0) error = LastError();
    if (!fd.Close() && !error) error = LastError();
    if (error) Files().unlink(path.c_str());
    return error;
}

std::error_code SyncFolder(const std::string& folder) {
    Fd dir(Files().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY, 0));
    if (!dir.IsOpen()) return LastError();
    // A file system that cannot flush a folder by itself (EINVAL) keeps its names as it can.
    if (Files().fsync(dir.Number()) != 0 && errno != EINVAL) return LastError();
    return {};
}

std::error_code RenameFile(const std::string& from, const std::string& to) {
    return Files().rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code RemoveFile(const std::string& path) {
    return Files().unlink(path.c_str()) == 0 || errno == ENOENT ? std::error_code() : LastError();
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (Files().list(folder.c_str(), names) != 0) names.clear();
    std::sort(names.begin(), names.end());
    return names;
}

FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds wait) {
    // The folder the files' paths name ("/" for the empty folder): every copy saving there
    // reaches the same lock, and nothing new is left in it. A lock file beside the two files
    // would be a third file in a folder that holds only the scores.
    Fd dir(Files().open(FolderOf(ScoresFilePath(folder)).c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY, 0));
    if (!dir.IsOpen()) return;
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (Files().flock(dir.Number(), LOCK_EX | LOCK_NB) == 0) {
            fd_ = dir.Release();
            state_ = Held;
            return;
        }
        if (errno == EINTR) continue;
        // Any other failure means this file system keeps no such locks: no use waiting.
        if (errno != EWOULDBLOCK) return;
        if (std::chrono::steady_clock::now() >= giveUp) {
            state_ = Busy;
            return;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
}

FolderLock::~FolderLock() {
    // Closing the folder releases the lock.
    if (fd_ >= 0) Files().close(fd_);
}

} // namespace tarvolin
