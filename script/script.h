// The scenario runner's command language: drives the real handlers of a Game from a script, one
// command a line, and writes what it shows. tarvolin-sim wraps it; its tests use it directly.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "model/game.h"

namespace tarvolin::script {

class Script {
  public:
    Script(Game& game, std::ostream& out) : g_(game), out_(out) {}
    // Runs one line. Returns an error message when the line cannot be run.
    std::optional<std::string> RunLine(std::string_view line);
    // Runs lines to the end of the input. Once the program has ended only `dump` lines are still
    // run (they show the model as the program left it); the rest are passed over. Returns the
    // exit status: 0, or 2 after writing "tarvolin-sim: line N: ..." to err for a line that cannot
    // be run.
    int Run(std::istream& in, std::ostream& err);

  private:
    Game& g_;
    std::ostream& out_;
};

} // namespace tarvolin::script
