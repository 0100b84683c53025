// A player for whole games: it reads the playfield, steers the paddle with the arrow keys only,
// serves with Space, and aims each return at the bricks that remain. It drives the real handlers
// through the same calls the window makes, with the invariant checker watching every step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolin {
struct Game;
}

namespace tarvolin::proof {

// The bot's hands: before each tick it looks at the game and presses or releases the arrow keys
// and Space through `send` (code, true for down). The same seed gives the same choices.
class Player {
  public:
    using KeyEvent = std::function<void(std::int16_t code, bool down)>;
    Player(const Game& g, std::uint32_t seed, KeyEvent send);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Chooses the keys for the coming tick.
    void ChooseKeys();

  private:
    class Bot;
    std::unique_ptr<Bot> bot_;
};

struct BotLimits {
    long long maxSteps = 8'000'000;       // for the whole game
    long long maxStepsPerLevel = 600'000; // a level not cleared by then counts as stuck
    // A guard against a hang only: the step limits bound a normal run, which under the
    // sanitizers on a busy machine takes minutes (at 150 s one stopped on level 44 of 45).
    double maxSeconds = 900;
};

struct BotResult {
    std::string speed;     // the ball-speed item played
    int level = 0;         // Level when the game stopped
    int levelsCleared = 0; // completed levels, the 45th included
    int score = 0;
    int ballsLost = 0;
    long long steps = 0, ticks = 0;
    double seconds = 0;
    bool victoryBox = false;           // the "TARVOLIN!!!" box with the congratulations was shown
    bool gameOver = false;             // the "Game Over!" box was shown
    std::string stop;                  // why the run ended
    std::vector<std::string> failures; // broken invariants

    // One line for the log: speed, levels, score, steps, seconds.
    std::string Line() const;
};

// Plays one game from New Game at the given ball and paddle speeds (menu item names such as
// "mnuSlow" and "mnuSlowPaddle"). The same seed gives the same game.
BotResult PlayGame(std::string_view ballSpeedItem, std::string_view paddleSpeedItem,
                   std::uint32_t seed, const BotLimits& limits = {});

} // namespace tarvolin::proof
