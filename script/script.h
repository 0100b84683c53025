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

class Script {
  public:
    Script(Game& game, std::ostream& out) : g_(game), out_(out) {}
    // Runs one line. Returns an error message when the line cannot be run, or when the replay
    // of a recording has departed from it there (then Departed() is true).
    std::optional<std::string> RunLine(std::string_view line);
    // Runs lines to the end of the input. Once the program has ended only `dump` lines are still
    // run (they show the model as the program left it) and a recording's checks still made; the
    // rest are passed over. Returns the exit status: 0; 1 after writing "tarvolin-sim: line N:
    // ..." to err where a recording's replay departs from it; 2 after the same for a line that
    // cannot be run.
    int Run(std::istream& in, std::ostream& err);

    // The ticks run so far, and whether the replay of a recording has departed from it.
    long long Ticks() const { return ticks_; }
    bool Departed() const { return departed_; }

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
