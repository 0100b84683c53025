#include "scores/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvolin {

namespace {

constexpr std::size_t kReadLimit = std::size_t{16} << 20;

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

} // namespace

std::string ScoresFilePath(Host& host) {
    return host.ScoresFolder() + "/Tarvolin-Scores.txt";
}
std::string NamesFilePath(Host& host) {
    return host.ScoresFolder() + "/Tarvolin-Names.txt";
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

ScoreFiles OpenScoreFiles(Host& host) {
    ScoreFiles f{ScoresFilePath(host), NamesFilePath(host), {}, {}};
    CreateIfMissing(f.scoresPath);
    CreateIfMissing(f.namesPath);
    f.scoreBytes = ReadFileBytes(f.scoresPath);
    f.nameBytes = ReadFileBytes(f.namesPath);
    return f;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::error_code& error) {
    error.clear();
    auto fail = [&error](int code) {
        error.assign(code, std::generic_category());
        return false;
    };
    const std::string target = WriteTarget(path);

    // An existing file must be one this program could open for writing; its permissions carry
    // over to the new file.
    struct stat st;
    bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (existed && ::access(target.c_str(), W_OK) != 0) return fail(errno);

    const std::string folder = FolderOf(target);
    const std::string stem = folder + "/." + NameOf(target) + ".tmp-" + std::to_string(::getpid());
    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = stem + "-" + std::to_string(attempt);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (raw < 0 && errno != EEXIST) return fail(errno);
    }
    if (raw < 0) return fail(EEXIST);
    Fd fd(raw);

    if (existed) ::fchmod(fd.get(), st.st_mode & 07777);
    int code = 0;
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) code = errno;
    if (!fd.Close() && code == 0) code = errno;
    if (code == 0 && ::rename(temp.c_str(), target.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temp.c_str());
        return fail(code);
    }

    // The rename itself is made durable by flushing the folder.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.ok()) ::fsync(dir.get());
    return true;
}

} // namespace tarvolin
