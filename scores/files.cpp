#include "scores/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarvolin {

namespace {

constexpr std::size_t kReadLimit = std::size_t{16} << 20;

// How often a copy waiting for the folder's lock tries again: a save holds it only for two
// small writes and renames.
constexpr std::chrono::milliseconds kLockPoll{10};

// A file descriptor that closes itself.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Hands the descriptor over: it is no longer closed here.
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and tells whether the close succeeded (a late write error shows up here).
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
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

// The file a write really goes to: a symbolic link is followed, as writing through it would.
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

void Fail(NewContents& file, int code) {
    file.error.assign(code, std::generic_category());
}

// Writes the file's new bytes to a temporary file in the folder of `target` and flushes them to
// the disk. Returns the temporary file's path; empty when it could not be written, with the
// reason in the file's error and no temporary file left.
std::string WriteTemporary(NewContents& file, const std::string& target) {
    // An existing file must be one this program could open for writing; its permissions carry
    // over to the new file.
    struct stat st;
    bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) {
        Fail(file, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return {};
    }
    if (existed && ::access(target.c_str(), W_OK) != 0) {
        Fail(file, errno);
        return {};
    }

    const std::string stem =
        FolderOf(target) + "/." + NameOf(target) + ".tmp-" + std::to_string(::getpid());
    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = stem + "-" + std::to_string(attempt);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (raw < 0 && errno != EEXIST) {
            Fail(file, errno);
            return {};
        }
    }
    if (raw < 0) {
        Fail(file, EEXIST);
        return {};
    }
    Fd fd(raw);

    if (existed) ::fchmod(fd.get(), st.st_mode & 07777);
    int code = 0;
    if (!WriteAll(fd.get(), file.bytes) || ::fsync(fd.get()) != 0) code = errno;
    if (!fd.Close() && code == 0) code = errno;
    if (code != 0) {
        ::unlink(temp.c_str());
        Fail(file, code);
        return {};
    }
    return temp;
}

} // namespace

std::string ScoresFilePath(const std::string& folder) {
    return folder + "/Tarvolin-Scores.txt";
}
std::string NamesFilePath(const std::string& folder) {
    return folder + "/Tarvolin-Names.txt";
}

void CreateIfMissing(const std::string& path) {
    // Non-blocking, so a pipe standing in the file's place cannot hang the game.
    Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                 0666));
}

std::string ReadFileBytes(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.ok()) return {};
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};

    std::string bytes;
    char buf[65536];
    while (bytes.size() < kReadLimit) {
        ssize_t n = ::read(fd.get(), buf, std::min(sizeof buf, kReadLimit - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the end of the file, or a read error: keep what was read
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

ScoreFiles OpenScoreFiles(const std::string& folder) {
    ScoreFiles f{ScoresFilePath(folder), NamesFilePath(folder), {}, {}};
    CreateIfMissing(f.scoresPath);
    CreateIfMissing(f.namesPath);
    f.scoreBytes = ReadFileBytes(f.scoresPath);
    f.nameBytes = ReadFileBytes(f.namesPath);
    return f;
}

FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds wait) {
    // The folder the files' paths name ("/" for the empty folder): every copy saving there
    // reaches the same lock, and nothing new is left in it. A lock file beside the two files
    // would be a third file in a folder that holds only the scores.
    Fd dir(::open(FolderOf(ScoresFilePath(folder)).c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (!dir.ok()) return;
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(dir.get(), LOCK_EX | LOCK_NB) == 0) {
            fd_ = dir.Release();
            return;
        }
        if (errno == EINTR) continue;
        // Any other failure means this file system keeps no such locks: no use waiting.
        if (errno != EWOULDBLOCK) return;
        if (std::chrono::steady_clock::now() >= giveUp) return;
        std::this_thread::sleep_for(kLockPoll);
    }
}

FolderLock::~FolderLock() {
    // Closing the folder releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

void ReplaceFileContents(std::span<NewContents> files) {
    std::vector<std::string> targets, temps;
    for (NewContents& file : files) {
        file.error.clear();
        targets.push_back(WriteTarget(file.path));
        temps.push_back(WriteTemporary(file, targets.back()));
    }
    // Only once every new file is whole on the disk is an old one replaced.
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (temps[i].empty()) continue;
        if (::rename(temps[i].c_str(), targets[i].c_str()) != 0) {
            Fail(files[i], errno);
            ::unlink(temps[i].c_str());
            continue;
        }
        const std::string folder = FolderOf(targets[i]);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    // The renames themselves are made durable by flushing their folders.
    for (const std::string& folder : folders) {
        Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.ok()) ::fsync(dir.get());
    }
}

} // namespace tarvolin
