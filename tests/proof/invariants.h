// What the game's rules guarantee at every moment, checked after every game step (through
// Game::AfterStep) and after every event the harness hands to the game. The bot and the game
// fuzz target share it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/game.h"

namespace tarvolin::proof {

class Invariants {
  public:
    enum class OnFailure {
        Collect, // keep the failures for the caller to report (the bot)
        Abort,   // print the first failure and the model, then abort (the fuzz targets)
    };

    // Hooks every step of `g` and takes the first snapshot. Attach it once the window has loaded
    // (Form_Load sets the paddle speed). The game must outlive the checker.
    explicit Invariants(Game& g, OnFailure mode = OnFailure::Collect);
    ~Invariants();
    Invariants(const Invariants&) = delete;
    Invariants& operator=(const Invariants&) = delete;

    // Call after every event handled outside a step: a tick, a key, a menu command, the close.
    // `newGame` tells that the event was New Game, the one event that lays level 1 afresh.
    // Where the window's timer would sleep (TickIsIdle), it also checks that a tick would have
    // changed nothing.
    void AfterEvent(bool newGame = false);

    bool Ok() const { return failures_.empty(); }
    // The failures so far (at most a few dozen are kept), each with its step and event.
    const std::vector<std::string>& Failures() const { return failures_; }
    // Game steps seen since the checker was attached.
    long long Steps() const { return steps_; }

  private:
    // What a check needs of the previous moment.
    struct Snapshot {
        bool inGame = false, running = false, paused = false, prompt = false;
        std::int32_t StepCount = 0, PaddleHits = 0;
        std::int16_t Score = 0, Level = 0, BallDX = 0, BallDY = 0, BallIndex = 0, KeyHeld = 0;
        std::string levelCaption;
        int mover = -1; // the ball the next running step moves: the highest visible one
        Sprite paddle;
        std::array<Sprite, 8> balls;
        std::array<Sprite, 90> bricks;
    };

    void Check(bool inStep, bool newGame);
    void CheckStep(const Snapshot& now);
    void Fail(const std::string& what);
    // Fills `s` from the game; the two snapshots take turns, so no check copies one.
    void Take(Snapshot& s) const;
    const Snapshot& Prev() const { return snaps_[prev_]; }

    Game& g_;
    OnFailure mode_;
    std::array<Snapshot, 2> snaps_;
    int prev_ = 0;
    std::vector<std::string> failures_;
    long long steps_ = 0;
    bool gameSeen_ = false;   // a New Game has been played since the window opened
    bool indexFresh_ = false; // BallIndex names the ball in play (from the first New Game on)
    int speedBound_ = 0;      // the largest velocity component seen in this game
    bool inStep_ = false;
};

} // namespace tarvolin::proof
