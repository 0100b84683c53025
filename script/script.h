// The scenario runner's command language: drives the real handlers of a Game from a script, one
// command a line, and writes what it shows. tarvolin-sim wraps it; its tests use it directly.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "model/game.h"
#include "script/checkpoint.h"

namespace tarvolin::script {

// The most timer ticks one `tick` line runs: about eighteen days of play at 64 ticks a second.
// A larger count is a mistake, not a game; the largest a line could hold would keep the runner
// busy for ever.
inline constexpr long long kMaxTicks = 100'000'000;

// How many ticks a line "tick" or "tick N" runs; nullopt for any other line, and for a tick line
// the runner refuses (a count that is not a number from 0 to kMaxTicks).
std::optional<long long> TickCount(std::string_view line);

class Script {
  public:
    Script(Game& game, std::ostream& out) : g_(game), out_(out) {}
    // Runs one line. Returns an error message when the line cannot be run, or when the replay
    // of a recording has departed from it there (then Departed() is true).
    std::optional<std::string> RunLine(std::string_view line);
    // Runs lines to the end of the input. A line ends at a line feed, a carriage return, or the
    // two together, so a script saved with any system's line ends runs line by line. Once the
    // program has ended only `dump` lines are still run (they show the model as the program left
    // it) and a recording's checks still made; the rest are passed over. Returns the exit status,
    // after one line on err ("tarvolin-sim: line N: ...") for anything but 0:
    //   0  every line ran;
    //   2  a line cannot be run: the script is at fault;
    //   1  the replay of a recording departs from it there, or the run failed: the input could
    //      not be read (an exception from its stream buffer, such as std::system_error), the
    //      output could not be written, or memory ran out.
    int Run(std::istream& in, std::ostream& err);

    // The ticks run so far, and whether the replay of a recording has departed from it.
    long long Ticks() const { return ticks_; }
    bool Departed() const { return departed_; }
    // Whether the recording's final model has been met and checked.
    bool FinalMet() const { return checker_.FinalMet(); }

  private:
    std::optional<std::string> Check(std::string_view line);

    Game& g_;
    std::ostream& out_;
    // A recording's first line and its checkpoints are checked against the replay.
    Checker checker_;
    bool started_ = false;
    bool departed_ = false;
    long long ticks_ = 0;
};

} // namespace tarvolin::script
