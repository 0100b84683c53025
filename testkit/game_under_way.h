// A game under way in a high-score folder: the player named by the environment, the main window
// loaded (its start-up board shown, which creates both files) and New Game chosen at Medium.
// The tests of saving and of the board end it with a score.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "flow/handlers.h"
#include "testkit/logging_host.h"

namespace tarvolin::testing {

// Environment variables by name.
using Environment = std::map<std::string, std::string>;

class GameUnderWay : public TestGame {
    TempFolder own_; // a fresh folder, unused when the game is given one

  public:
    // In a fresh folder of its own, or in `folder` (one that earlier runs have saved into).
    explicit GameUnderWay(const Environment& env, const TempFolder* folder = nullptr)
        : dir(folder ? *folder : own_) {
        host.folder = dir.str();
        host.env = env;
        Form_Load(g);
        mnuNew_Click(g);
    }

    // Ends the game with `score` points, through End Game unless `end` says otherwise.
    void EndWith(std::int16_t score, void (*end)(Game&) = mnuEnd_Click) {
        g.Score = score;
        end(g);
    }

    const TempFolder& dir; // the folder the game saves into
};

} // namespace tarvolin::testing
