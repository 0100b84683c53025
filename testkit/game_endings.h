// The ways a game in progress ends, each named, for the tests of what every ending does.
#pragma once

#include <vector>

#include "flow/handlers.h"

namespace tarvolin::testing {

struct GameEnding {
    const char* what;
    void (*end)(Game&);
};

// The endings the game itself brings about, each followed by the high-score board: the last ball
// lost, and the victory after level 45.
inline std::vector<GameEnding> EndingsWithTheBoard() {
    return {{"Game Over", GameOver}, {"victory", [](Game& g) {
                                          g.Level = 45;
                                          CompleteLevel(g);
                                      }}};
}

// Every end of a game in progress: the player's own and the game's.
inline std::vector<GameEnding> AllGameEndings() {
    std::vector<GameEnding> all = {
        {"End Game", mnuEnd_Click},
        {"New Game", mnuNew_Click},
        {"Exit", mnuQuit_Click},
        {"closing the window", Form_Unload},
        {"Ctrl+X", [](Game& g) { Form_KeyDown(g, key::X, key::Ctrl); }},
        {"Ctrl+F9", [](Game& g) { Form_KeyDown(g, key::F9, key::Ctrl); }},
    };
    for (const GameEnding& e : EndingsWithTheBoard()) all.push_back(e);
    return all;
}

} // namespace tarvolin::testing
