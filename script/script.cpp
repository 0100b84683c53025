#include "script/script.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <utility>
#include <vector>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "script/fields.h"
#include "script/text.h"

namespace tarvolin::script {

namespace {

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    while (true) {
        s = Trim(s);
        if (s.empty()) return words;
        std::size_t end = s.find_first_of(" \t");
        words.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return words;
        s.remove_prefix(end);
    }
}

// How many ticks a line "tick" or "tick N" runs; nullopt for a line the runner refuses (a count
// that is not a number from 0 to kMaxTicks).
std::optional<long long> TickCount(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0] != "tick" || words.size() > 2) return std::nullopt;
    long long n = 1;
    if (words.size() == 2 && (!ParseInt(words[1], n) || n < 0 || n > kMaxTicks))
        return std::nullopt;
    return n;
}

// Why the output failed, when the system said.
std::string Reason(int error) {
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

} // namespace

bool ReadLine(std::streambuf& in, std::string& line) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    for (int c = in.sbumpc();; c = in.sbumpc()) {
        if (Traits::eq_int_type(c, Traits::eof())) return !line.empty();
        if (c == '\n') return true;
        if (c == '\r') {
            if (Traits::eq_int_type(in.sgetc(), '\n')) in.sbumpc();
            return true;
        }
        line += Traits::to_char_type(c);
    }
}

// A recording's first line, its checkpoints and its final model are checked where the replay
// reaches them; a scenario's comments are only comments.
std::optional<std::string> Script::Check(std::string_view line) {
    std::optional<Finding> found;
    if (!std::exchange(started_, true)) found = checker_.Start(line);
    if (!found && line.starts_with('#')) found = checker_.Meet(line, g_, ticks_);
    if (!found) return std::nullopt;
    departed_ = found->kind == Finding::Kind::Departs;
    return found->message;
}

std::optional<std::string> Script::StartLine(std::string_view line) {
    line = Trim(line);
    if (auto found = Check(line)) return found;
    if (line.empty() || line.front() == '#') return std::nullopt;
    std::size_t end = line.find_first_of(" \t");
    std::string_view command = line.substr(0, end);
    std::string_view rest = end == std::string_view::npos ? "" : Trim(line.substr(end));
    std::vector<std::string_view> args = Words(rest);

    if (command == "tick") {
        const std::optional<long long> n = TickCount(line);
        if (!n) return "tick takes a count from 0 to " + std::to_string(kMaxTicks);
        ticksDue_ = *n;
    } else if (command == "keydown" || command == "keyup") {
        std::int16_t code = 0, shift = 0;
        if (args.empty() || args.size() > 2 || !ParseInt(args[0], code) ||
            (args.size() == 2 && !ParseInt(args[1], shift))) {
            return "malformed key code or modifiers";
        }
        if (command == "keydown") {
            session_.KeyDown(code, shift);
        } else {
            session_.KeyUp(code, shift);
        }
    } else if (command == "click") {
        if (args.size() != 1) return "click takes one menu item";
        const MenuCommand* found = FindMenuCommand(args[0]);
        if (!found) return "unknown menu item " + Quoted(args[0]);
        session_.Click(*found);
    } else if (command == "unload") {
        if (!args.empty()) return "unload takes no arguments";
        session_.Unload();
    } else if (command == "set") {
        if (args.size() < 2) return "set takes a name and a value";
        std::string_view name = args[0];
        std::string_view value = Trim(rest.substr(name.size())); // rest begins with the name
        switch (SetField(g_, name, value)) {
        case SetResult::Done: break;
        case SetResult::UnknownName: return UnknownName(name);
        case SetResult::Malformed: return "malformed value for " + std::string(name);
        }
    } else if (command == "print") {
        if (args.empty()) return "print takes at least one name";
        std::string lines;
        for (std::string_view name : args) {
            auto text = PrintField(g_, name);
            if (!text) return UnknownName(name);
            lines += *text + '\n';
        }
        out_ << lines;
    } else if (command == "dump") {
        if (!args.empty()) return "dump takes no arguments";
        out_ << Dump(g_) << '\n';
    } else {
        return "unknown command " + Quoted(command);
    }
    out_.flush();
    return std::nullopt;
}

long long Script::RunTicks(long long most) {
    long long ran = 0;
    for (; ticksDue_ > 0 && ran < most && !g_.Ended; --ticksDue_, ++ran, ++ticks_) session_.Tick();
    // A program that has ended runs no tick more.
    if (g_.Ended) ticksDue_ = 0;
    return ran;
}

std::optional<Script::Stop> Script::Advance(std::streambuf& in, long long ticks) {
    const auto stop = [this](int status, const std::string& what) {
        return Stop{status, "line " + std::to_string(number_) + ": " + what};
    };
    try {
        while (true) {
            if (ticksDue_ > 0) {
                ticks -= RunTicks(ticks);
                errno = 0;
                if (!out_.flush()) return stop(1, "cannot write the output" + Reason(errno));
                if (ticks <= 0) return std::nullopt;
                continue;
            }
            ++number_;
            if (!ReadLine(in, line_)) return Stop{};
            // Once the program has ended nothing more is run; only a `dump` is still answered,
            // with the model as the program left it (a recorded game ends with one), and the
            // recording's final model is checked.
            const std::string_view line = Trim(line_);
            if (g_.Ended && line != "dump" && !line.starts_with('#')) continue;
            auto error = StartLine(line);
            // Output that did not arrive is a failed run, whatever the line did.
            errno = 0;
            if (!out_.flush()) return stop(1, "cannot write the output" + Reason(errno));
            if (error) return stop(departed_ ? 1 : 2, *error);
        }
    } catch (const std::system_error& e) {
        return stop(1, e.what());
    } catch (const std::bad_alloc&) {
        return stop(1, "out of memory");
    }
}

int Script::Run(std::istream& in, std::ostream& err) {
    const std::optional<Stop> stop = Advance(*in.rdbuf(), std::numeric_limits<long long>::max());
    if (stop && stop->status != 0) err << "tarvolin-sim: " << stop->message << '\n';
    return stop ? stop->status : 0;
}

} // namespace tarvolin::script
