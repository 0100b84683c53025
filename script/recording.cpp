#include "script/recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "script/fields.h"
#include "script/text.h"

namespace tarvolin::script {

namespace {

// Room for the lines of a few seconds of play: appending to it allocates nothing new.
constexpr std::size_t kBufferRoom = 16 * 1024;

std::string_view Number(long long n, char (&digits)[24]) {
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return {digits, static_cast<std::size_t>(end - digits)};
}

} // namespace

Recording::~Recording() {
    if (fd_ >= 0) ::close(fd_);
}

bool Recording::Open(const std::string& path, std::string_view version, std::error_code& error) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    buffer_.reserve(kBufferRoom);
    Line("# Tarvolin ", version,
         ": a game recorded in the window; replay it with tarvolin-sim (see the README)");
    error = Write();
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
    std::string_view rest = buffer_;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::error_code error(n < 0 ? errno : EIO, std::generic_category());
            ::close(std::exchange(fd_, -1));
            buffer_.clear();
            return error;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
    return {};
}

namespace {

// The fields of a flat JSON object as the runner's `dump` writes it: names and their values'
// text, in order.
std::vector<std::pair<std::string_view, std::string_view>> Fields(std::string_view json) {
    std::vector<std::pair<std::string_view, std::string_view>> fields;
    // The end of a string literal that begins at `from` (its opening quote).
    auto stringEnd = [json](std::size_t from) {
        std::size_t i = from + 1;
        while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
        return std::min(i + 1, json.size());
    };
    std::size_t i = json.find('{');
    if (i == std::string_view::npos) return fields;
    ++i;
    while (i < json.size() && json[i] == '"') {
        const std::size_t nameEnd = stringEnd(i);
        const std::string_view name = json.substr(i + 1, nameEnd - i - 2);
        i = nameEnd + 1; // past the colon
        const std::size_t valueStart = i;
        if (i < json.size() && json[i] == '"') {
            i = stringEnd(i);
        } else {
            while (i < json.size() && json[i] != ',' && json[i] != '}') ++i;
        }
        fields.emplace_back(name, json.substr(valueStart, i - valueStart));
        if (i < json.size() && json[i] == ',') ++i;
    }
    return fields;
}

} // namespace

std::optional<std::string> FirstDifference(std::string_view a, std::string_view b) {
    const auto fa = Fields(a), fb = Fields(b);
    for (std::size_t k = 0; k < std::max(fa.size(), fb.size()); ++k) {
        if (k < fa.size() && k < fb.size() && fa[k] == fb[k]) continue;
        const std::string_view name = k < fa.size() ? fa[k].first : fb[k].first;
        const std::string_view va = k < fa.size() ? fa[k].second : "(none)";
        const std::string_view vb = k < fb.size() && fb[k].first == name ? fb[k].second : "(none)";
        return std::string(name) + ": " + std::string(va) + " vs " + std::string(vb);
    }
    return std::nullopt;
}

} // namespace tarvolin::script
