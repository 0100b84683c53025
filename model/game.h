// The main window's state together with the host it talks to. Every handler takes a Game.
#pragma once

#include <functional>
#include <string_view>

#include "model/host.h"
#include "model/model.h"

namespace tarvolin {

struct Game : Model {
    explicit Game(Host& h) : host(h) {}
    Host& host;
    // Set once the program has ended: from then on no handler of the window runs.
    bool Ended = false;
    // Set once the player has been told that the scores folder failed a save (or the board's merge
    // of the entries that waited): one box a run.
    bool SaveFailureShown = false;
    // Watches the end of every game step when set: the proofs check their invariants here, and
    // tarvolin-autoplay --log notes each tick. The game itself leaves it unset.
    std::function<void(const Game&)> AfterStep;
    // Hears the two score files' bytes as each high-score board read them, when set: a recording
    // keeps the first, the table its game began from. The game itself leaves it unset.
    std::function<void(std::string_view scores, std::string_view names)> BoardRead;
};

// Ends the program at once: the host closes it, and every later event is ignored.
inline void EndProgram(Game& g) {
    g.Ended = true;
    g.host.EndProgram();
}

} // namespace tarvolin
