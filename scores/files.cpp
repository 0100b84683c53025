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

// Writes all the bytes; false with errno set when a write fails. A write that takes nothing
// (returns 0) is a failure too, an I/O error: taken for progress, it would be tried for ever.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = Files().write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Whether a refused lock means the file system keeps no locks at all, rather than a passing
// refusal (the kernel short of lock records, ENOLCK) that a moment later may be gone.
bool KeepsNoLocks(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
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

// Sets `error` when it cannot tell whether a name is a link (its lstat failed, and not because
// the name is not there): a write to the name itself would then replace a link to a shared pair
// with a file of this folder's own, and the pair would get one new file and keep one old.
std::string WriteTarget(const std::string& path, std::error_code& error) {
    std::string at = path;
    // Links to links are followed to the end, as the system does it (40 at most).
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (Files().lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) error = LastError();
            break;
        }
        if (!S_ISLNK(st.st_mode)) break;
        if (char* real = ::realpath(at.c_str(), nullptr)) {
            std::string target(real);
            std::free(real);
            return target;
        }
        // A link to a file not made yet: the file is made where the link leads.
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n <= 0) break;
        to.resize(static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : FolderOf(at) + "/" + to;
    }
    if (at == path) return path;
    // Named by its folder's real path, as a link that leads to an existing file is.
    if (char* folder = ::realpath(FolderOf(at).c_str(), nullptr)) {
        std::string real(folder);
        std::free(folder);
        return (real == "/" ? "" : real) + "/" + NameOf(at);
    }
    return at;
}

void CreateIfMissing(const std::string& path) {
    // Non-blocking, so a pipe standing in the file's place cannot hang the game.
    Fd fd(Files().open(path.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
}

namespace {

// Reads an open file whole, at most `limit` bytes, into `out`; `st` receives its status.
void ReadOpenFile(int fd, std::size_t limit, FileBytes& out, struct stat& st) {
    if (Files().fstat(fd, &st) != 0) {
        out.error = LastError();
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = NotARegularFile(st.st_mode);
        return;
    }
    char buf[65536];
    while (out.bytes.size() < limit) {
        ssize_t n = Files().read(fd, buf, std::min(sizeof buf, limit - out.bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) out.error = LastError();
        if (n <= 0) break;
        out.bytes.append(buf, static_cast<std::size_t>(n));
    }
}

// Opens a file for reading; -1 with `out` saying whether it is missing or why it cannot be read.
int OpenForReading(const std::string& path, FileBytes& out) {
    const int fd = Files().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) {
        out.missing = errno == ENOENT || errno == ENOTDIR;
        if (!out.missing) out.error = LastError();
    }
    return fd;
}

} // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    FileBytes out;
    Fd fd(OpenForReading(path, out));
    struct stat st;
    if (fd.IsOpen()) ReadOpenFile(fd.Number(), limit, out, st);
    return out;
}

HeldFile::HeldFile(std::string path, std::size_t limit) : path_(std::move(path)) {
    fd_ = OpenForReading(path_, read_);
    if (fd_ >= 0) ReadOpenFile(fd_, limit, read_, st_);
}

HeldFile::~HeldFile() {
    if (fd_ >= 0) Files().close(fd_);
}

bool HeldFile::Unchanged() const {
    // Looking changes nothing, so it goes straight to the system.
    struct stat now;
    if (fd_ < 0) return !read_.missing || (::stat(path_.c_str(), &now) != 0 && errno == ENOENT);
    struct stat held;
    return ::fstat(fd_, &held) == 0 && held.st_size == st_.st_size &&
           ::stat(path_.c_str(), &now) == 0 && now.st_dev == held.st_dev &&
           now.st_ino == held.st_ino;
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

TablePlace LocateTable(const std::string& folder) {
    TablePlace t{folder, ScoreFilePaths(folder), {}, {}, {}};
    for (std::size_t i = 0; i < 2; ++i) t.targets[i] = WriteTarget(t.paths[i], t.error);
    t.home = FolderOf(t.targets[0]);
    return t;
}

FolderLock::FolderLock(const TablePlace& table, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + wait;
    // The folders the two files really live in ("/" for the empty folder): every copy saving
    // into this pair reaches the same locks, and nothing new is left there. A lock file beside
    // the two files would be a third file in a folder that holds only the scores.
    std::vector<std::string> folders = {FolderOf(table.targets[0])};
    if (FolderOf(table.targets[1]) != folders[0]) folders.push_back(FolderOf(table.targets[1]));
    struct Dir {
        int fd;
        dev_t dev;
        ino_t ino;
    };
    std::vector<Dir> dirs;
    for (const std::string& folder : folders) {
        // A folder that cannot be opened for a passing reason (EIO, too many open files) is
        // tried again within the wait, as a refused lock is; one that is not there, or may not
        // be read, no copy can lock.
        struct stat st {};
        int fd;
        for (;;) {
            fd = Files().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY, 0);
            if (fd >= 0 && Files().fstat(fd, &st) == 0) break;
            const int error = errno;
            if (fd >= 0) Files().close(std::exchange(fd, -1));
            if (error == EINTR) continue;
            if (error == ENOENT || error == ENOTDIR || error == EACCES || error == EPERM ||
                error == ELOOP || error == ENAMETOOLONG || Clock::now() >= giveUp) {
                break;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
        if (fd < 0) continue;
        fds_.push_back(fd);
        // Two names of one folder are one lock.
        if (std::none_of(dirs.begin(), dirs.end(),
                         [&](const Dir& d) { return d.dev == st.st_dev && d.ino == st.st_ino; })) {
            dirs.push_back({fd, st.st_dev, st.st_ino});
        }
    }
    // One order for every copy, whatever names lead it to the folders: no two copies each hold
    // one folder and wait for the other's.
    std::sort(dirs.begin(), dirs.end(), [](const Dir& a, const Dir& b) {
        return std::pair(a.dev, a.ino) < std::pair(b.dev, b.ino);
    });

    bool allHeld = fds_.size() == folders.size();
    for (const Dir& dir : dirs) {
        bool holderSeen = false;
        for (;;) {
            if (Files().flock(dir.fd, LOCK_EX | LOCK_NB) == 0) break;
            const int error = errno;
            if (error == EINTR) continue;
            if (KeepsNoLocks(error)) {
                allHeld = false;
                break;
            }
            holderSeen |= error == EWOULDBLOCK;
            if (Clock::now() >= giveUp) {
                if (holderSeen) {
                    state_ = Busy;
                    return; // the destructor lets go of the folders already held
                }
                // Refused all the while, and never for a holder: no copy holds locks here.
                allHeld = false;
                break;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
    }
    state_ = allHeld ? Held : Unavailable;
}

FolderLock::~FolderLock() {
    // Closing a folder releases its lock.
    for (const int fd : fds_) Files().close(fd);
}

} // namespace tarvolin
