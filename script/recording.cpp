#include "script/recording.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "script/fields.h"
#include "script/text.h"
#include "script/write_all.h"

namespace tarvolin::script {

namespace {

// Room for the lines of a few seconds of play: appending to it allocates nothing new.
constexpr std::size_t kBufferRoom = 16 * 1024;

std::string_view Number(long long n, char (&digits)[24]) {
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return {digits, static_cast<std::size_t>(end - digits)};
}

constexpr std::string_view kHeaderStart = "# Tarvolin ";
constexpr std::string_view kHeaderMark = "a game recorded in the window";
constexpr std::string_view kFormatWord = ", format ";
// The reasons a file is refused that the system has no error number for.
enum class Refusal { NotRegularFile = 1, KeptFile };

class RefusalCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "recording"; }
    std::string message(int refusal) const override {
        return refusal == int(Refusal::NotRegularFile) ? "not a regular file"
                                                       : "it is one of the game's high-score files";
    }
};

std::error_code Refused(Refusal refusal) {
    static const RefusalCategory category;
    return {int(refusal), category};
}

bool SameFile(const struct stat& file, const std::string& path) {
    struct stat other;
    return ::stat(path.c_str(), &other) == 0 && other.st_dev == file.st_dev &&
           other.st_ino == file.st_ino;
}

} // namespace

std::string RecordingHeader(std::string_view version) {
    return std::string(kHeaderStart) + std::string(version) + ": " + std::string(kHeaderMark) +
           std::string(kFormatWord) + std::to_string(kRecordingFormat) +
           "; watch it with tarvolin --replay, replay it with tarvolin-sim (see the README)";
}

int RecordingFormat(std::string_view firstLine) {
    firstLine = Trim(firstLine);
    if (!firstLine.starts_with(kHeaderStart) || firstLine.find(kHeaderMark) == firstLine.npos)
        return 0;
    const std::size_t at = firstLine.find(kFormatWord);
    if (at == firstLine.npos) return 1;
    std::string_view digits = firstLine.substr(at + kFormatWord.size());
    digits = digits.substr(0, digits.find_first_not_of("0123456789"));
    int format = 0;
    // A number too large to read is newer than any format this version knows.
    if (!ParseInt(digits, format)) return digits.empty() ? 0 : std::numeric_limits<int>::max();
    return format;
}

Recording::~Recording() {
    if (fd_ >= 0) ::close(fd_);
}

bool Recording::Open(const std::string& path, std::string_view version, std::error_code& error,
                     std::span<const std::string> keep) {
    // A file that is there is looked at before it is opened: opening a device can act on it.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = Refused(Refusal::NotRegularFile);
        return false;
    }
    // Opened without being emptied and without waiting (a pipe put in its place meanwhile
    // fails, or is seen for what it is below); O_EXCL first, to know whether it was made here.
    // (The second try still creates the file a dangling symlink names.) O_NONBLOCK does nothing
    // to a regular file.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    bool made = true;
    int fd = ::open(path.c_str(), kFlags | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = ::open(path.c_str(), kFlags, 0644);
    }
    if (fd < 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    error.clear();
    if (::fstat(fd, &st) != 0) {
        error.assign(errno, std::generic_category());
    } else if (!S_ISREG(st.st_mode)) {
        error = Refused(Refusal::NotRegularFile);
    } else {
        // A kept file made here did not exist before: the path is where it will be.
        for (const std::string& kept : keep)
            if (SameFile(st, kept)) error = Refused(Refusal::KeptFile);
    }
    if (!error && ::ftruncate(fd, 0) != 0) error.assign(errno, std::generic_category());
    if (error) {
        if (made) ::unlink(path.c_str());
        ::close(fd);
        return false;
    }
    fd_ = fd;
    buffer_.reserve(kBufferRoom);
    Line(RecordingHeader(version));
    Line(CheckpointNames());
    error = Write();
    // A file that takes not even its first lines (a full disk) is refused as well; one made
    // here goes again, so that a refusal leaves nothing behind.
    if (error && made) ::unlink(path.c_str());
    return !error;
}

void Recording::Begin(const Model& m) {
    Line("set PlayerName ", JsonString(m.PlayerName));
}

void Recording::KeyDown(std::int16_t code, std::int16_t shift) {
    Key("keydown ", code, shift);
}

void Recording::KeyUp(std::int16_t code, std::int16_t shift) {
    Key("keyup ", code, shift);
}

void Recording::Click(std::string_view item) {
    Line("click ", item);
}

void Recording::Unload() {
    Line("unload");
}

void Recording::End(const Model& m) {
    Line("# final ", Dump(m));
    Line("dump");
}

void Recording::Key(std::string_view command, std::int16_t code, std::int16_t shift) {
    char a[24], b[24];
    Line(command, Number(code, a), " ", Number(shift, b));
}

void Recording::TicksLine() {
    if (ticks_ == 0) return;
    char digits[24];
    buffer_ += "tick ";
    buffer_ += Number(std::exchange(ticks_, 0), digits);
    buffer_ += '\n';
}

void Recording::Line(std::string_view a, std::string_view b, std::string_view c,
                     std::string_view d) {
    if (fd_ < 0) return;
    TicksLine();
    for (std::string_view part : {a, b, c, d}) buffer_ += part;
    buffer_ += '\n';
}

std::error_code Recording::Write() {
    if (fd_ < 0) return {};
    TicksLine();
    const std::error_code error = WriteAll(fd_, buffer_);
    buffer_.clear();
    if (error) ::close(std::exchange(fd_, -1));
    return error;
}

} // namespace tarvolin::script
