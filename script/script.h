// The scenario runner's command language: drives the real handlers of a Game from a script, one
// command a line, and writes what it shows. tarvolin-sim wraps it; its tests use it directly.
#pragma once

#include <iosfwd>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "model/game.h"
#include "script/checkpoint.h"
#include "script/session.h"

namespace tarvolin::script {

// The most timer ticks one `tick` line runs: about eighteen days of play at 64 ticks a second.
// A larger count is a mistake, not a game; the largest a line could hold would keep the runner
// busy for ever.
inline constexpr long long kMaxTicks = 100'000'000;

// Reads the next line of a script into `line`, without its end: a line feed, a carriage return,
// or the two together, so a script saved with any system's line ends reads line by line. False
// when the input has no more line. The stream buffer is read directly, so an exception it throws
// for a read error reaches the caller.
bool ReadLine(std::streambuf& in, std::string& line);

class Script {
  public:
    Script(Game& game, std::ostream& out) : g_(game), session_(game), out_(out) {}

    // Where a script read from a stream stopped.
    struct Stop {
        // 0: the input ended; 2: a line cannot be run (the script is at fault); 1: the replay
        // of a recording departs from it there (Departed() is true), or the run failed: the
        // input could not be read (an exception from its stream buffer, such as
        // std::system_error), the output could not be written, or memory ran out.
        int status = 0;
        // "line N: why" for any status but 0.
        std::string message;
    };
    // Runs the lines of `in` in their order until `ticks` more timer ticks have run (a `tick N`
    // line may be left part run; the next call runs the rest first), or the input ends or a line
    // fails. Nothing while the script goes on, else where it stopped. Once the program has ended
    // only `dump` lines are still run (they show the model as the program left it) and a
    // recording's checks still made; the rest are passed over.
    std::optional<Stop> Advance(std::streambuf& in, long long ticks);
    // Runs lines to the end of the input, as tarvolin-sim does. Returns the exit status of the
    // Stop, after one line on err ("tarvolin-sim: line N: ...") for anything but 0.
    int Run(std::istream& in, std::ostream& err);

    // The ticks run so far, and whether the replay of a recording has departed from it.
    long long Ticks() const { return ticks_; }
    bool Departed() const { return departed_; }
    // Whether the recording's final model has been met and checked.
    bool FinalMet() const { return checker_.FinalMet(); }

  private:
    // Runs one line, a `tick N` line only as far as noting its ticks. An error message when the
    // line cannot be run, or when the replay of a recording has departed from it there.
    std::optional<std::string> StartLine(std::string_view line);
    // Runs the ticks noted, `most` of them at most; how many ran.
    long long RunTicks(long long most);
    std::optional<std::string> Check(std::string_view line);

    Game& g_;
    Session session_; // the runner records nothing: its events go straight to the handlers
    std::ostream& out_;
    // A recording's first line and its checkpoints are checked against the replay.
    Checker checker_;
    bool started_ = false;
    bool departed_ = false;
    long long ticks_ = 0;
    long long ticksDue_ = 0; // of the tick line under way
    long long number_ = 0;   // of the line under way
    std::string line_;       // the line under way; its room is kept from line to line
};

} // namespace tarvolin::script
