#include "proof/invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "flow/handlers.h"
#include "model/keys.h"
#include "model/numeric.h"
#include "model/speeds.h"

namespace tarvolin::proof {

namespace {

constexpr std::size_t kMaxFailures = 40;
// Points of a brick by its place in a snapshot, whose rows run from the top (Image6 .. Image1).
constexpr std::array<int, 6> kRowPoints = {3, 3, 2, 2, 1, 1};

bool SamePlace(const Sprite& a, const Sprite& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

int Abs(int v) {
    return v < 0 ? -v : v;
}

// The velocity components a brick hit can leave: reversed or not (a corner or a brick that moved
// into the ball turns both), and sped up by half once per ball by the two top rows.
bool BrickHitComponent(std::int16_t before, std::int16_t after) {
    const std::int16_t boosted = CInt(before * 1.5), boostedBack = CInt(-before * 1.5);
    return after == before || after == -before || after == boosted || after == boostedBack;
}

// The state a failure report needs: the flags, the numbers, the balls and the paddle.
std::string Summary(const Game& g) {
    std::ostringstream out;
    out << "GameRunning " << g.GameRunning << ", prompt " << g.lblContinue.Visible << ", paused "
        << g.mnuPause.Checked << ", in game " << g.mnuEnd.Enabled << ", StepCount " << g.StepCount
        << ", Level " << g.Level << " (shown \"" << g.lblLevel.Caption << "\"), Score " << g.Score
        << ", KeyHeld " << g.KeyHeld << ", PaddleHits " << g.PaddleHits << ", BallIndex "
        << g.BallIndex << ", velocity " << g.BallDX << ", " << g.BallDY << "\npaddle "
        << FormatReal(g.imgPaddle.Left) << " width " << FormatReal(g.imgPaddle.Width)
        << (g.imgPaddle.Visible ? " shown" : " hidden");
    for (int i = 0; i < 8; ++i) {
        const Sprite& b = g.imgBall[i];
        out << "\nimgBall(" << i << ") " << FormatReal(b.Left) << ", " << FormatReal(b.Top)
            << (b.Visible ? " shown" : " hidden");
    }
    int bricks = 0;
    ForEachBrick(g, [&](int, int, const Sprite& brick) { bricks += brick.Visible; });
    out << "\n" << bricks << " bricks shown";
    return out.str();
}

} // namespace

Invariants::Invariants(Game& g, OnFailure mode) : g_(g), mode_(mode) {
    gameSeen_ = g_.mnuEnd.Enabled || g_.Level != 0;
    Take(snaps_[prev_]);
    g_.AfterStep = [this](const Game&) {
        ++steps_;
        Check(true, false);
    };
}

Invariants::~Invariants() {
    g_.AfterStep = nullptr;
}

void Invariants::AfterEvent(bool newGame) {
    Check(false, newGame);
    // The window's timer sleeps while TickIsIdle holds: a tick it sleeps through must be one that
    // would have left the whole model as it is. Tried on a copy, without the step watcher.
    if (TickIsIdle(g_)) {
        Game probe = g_;
        probe.AfterStep = nullptr;
        tmrAll_Timer(probe);
        if (!(static_cast<const Model&>(probe) == static_cast<const Model&>(g_))) {
            Fail("a tick the timer sleeps through would have changed the model");
        }
    }
}

void Invariants::Take(Snapshot& s) const {
    const Game& g = g_;
    s.inGame = g.mnuEnd.Enabled;
    s.paused = g.mnuPause.Checked;
    s.prompt = g.lblContinue.Visible;
    s.running = s.inGame && g.GameRunning && !s.prompt;
    s.StepCount = g.StepCount;
    s.PaddleHits = g.PaddleHits;
    s.Score = g.Score;
    s.Level = g.Level;
    s.BallDX = g.BallDX;
    s.BallDY = g.BallDY;
    s.BallIndex = g.BallIndex;
    s.KeyHeld = g.KeyHeld;
    s.levelCaption = g.lblLevel.Caption;
    s.paddle = g.imgPaddle;
    s.balls = g.imgBall;
    s.mover = -1;
    for (int i = 7; i >= 0 && s.mover < 0; --i) {
        if (g.imgBall[i].Visible) s.mover = i;
    }
    std::size_t k = 0;
    ForEachBrick(g, [&](int, int, const Sprite& brick) { s.bricks[k++] = brick; });
}

void Invariants::Fail(const std::string& what) {
    std::ostringstream msg;
    msg << "step " << steps_ << (inStep_ ? " (in a step)" : " (after an event)") << ", StepCount "
        << g_.StepCount << ", Level " << g_.Level << ": " << what;
    if (mode_ == OnFailure::Abort) {
        std::fprintf(stderr, "invariant failed: %s\n%s\n", msg.str().c_str(), Summary(g_).c_str());
        std::abort();
    }
    if (failures_.size() < kMaxFailures) failures_.push_back(msg.str());
}

void Invariants::Check(bool inStep, bool newGame) {
    inStep_ = inStep;
    const Game& g = g_;
    Snapshot& now = snaps_[1 - prev_];
    Take(now);
    const Snapshot& prev = Prev();

    if (inStep && g.Ended) Fail("a step ran after the program ended");

    // The Speed menu: one ball speed and one paddle speed, the paddle moving by the chosen one.
    int ballChecks = 0;
    for (const BallSpeed& s : kBallSpeeds) ballChecks += (g.*s.item).Checked;
    if (ballChecks != 1) Fail(std::to_string(ballChecks) + " ball-speed items checked");
    int paddleChecks = 0;
    for (const PaddleSpeed& s : kPaddleSpeeds) {
        if (!(g.*s.item).Checked) continue;
        ++paddleChecks;
        if (g.PaddleSpeed != s.speed) {
            Fail("PaddleSpeed " + std::to_string(g.PaddleSpeed) + " for the checked item");
        }
    }
    if (paddleChecks != 1) Fail(std::to_string(paddleChecks) + " paddle-speed items checked");

    if (g.BallIndex < 0 || g.BallIndex > 7) Fail("BallIndex " + std::to_string(g.BallIndex));

    if (newGame) {
        gameSeen_ = true;
        indexFresh_ = true; // New Game names the ball it puts on the paddle
        speedBound_ = 0;
        if (g.Score != 0 || g.Level != 1 || g.lblLevel.Caption != "1" || g.StepCount != 0) {
            Fail("New Game did not start at level 1 with no score");
        }
        if (!now.running || now.mover != 2) Fail("New Game did not put ball 2 in play");
    }
    speedBound_ = std::max({speedBound_, Abs(g.BallDX), Abs(g.BallDY)});

    // Level: none before the first game, then 1 to 45, raised only by the serve that follows a
    // completed level (whose prompt shows the next level's number).
    if (!gameSeen_ ? g.Level != 0 : (g.Level < 1 || g.Level > 45)) {
        Fail("Level " + std::to_string(g.Level));
    }
    const bool levelWaited = CaptionValue(prev.levelCaption) == prev.Level + 1;
    if (!newGame && g.Level != prev.Level &&
        !(inStep && prev.prompt && levelWaited && !now.prompt && g.Level == prev.Level + 1)) {
        Fail("Level changed from " + std::to_string(prev.Level) + " to " + std::to_string(g.Level) +
             " outside a serve");
    }

    // Score: shown as it stands, never falling within a game, at most 180 a level.
    if (g.lblScore.Caption != std::to_string(g.Score)) {
        Fail("lblScore shows \"" + g.lblScore.Caption + "\" for Score " + std::to_string(g.Score));
    }
    if (g.Score < 0 || g.Score > 8100 || (gameSeen_ && g.Score > 180 * g.Level)) {
        Fail("Score " + std::to_string(g.Score) + " on level " + std::to_string(g.Level));
    }
    if (!newGame && g.Score < prev.Score) {
        Fail("Score fell from " + std::to_string(prev.Score) + " to " + std::to_string(g.Score));
    }
    if (!newGame && !inStep && g.Score != prev.Score) Fail("Score changed outside a step");

    // The displayed level equals Level, or runs one ahead while a completed level waits for
    // Space. End Game from that prompt leaves it one ahead until the next New Game.
    const double shown = CaptionValue(g.lblLevel.Caption);
    if (now.inGame) {
        const bool levelWait = now.prompt && !g.GameRunning;
        if (shown != (levelWait ? g.Level + 1 : g.Level)) {
            Fail("lblLevel \"" + g.lblLevel.Caption + "\" with Level " + std::to_string(g.Level) +
                 (levelWait ? " at the prompt of a completed level" : ""));
        }
    } else if (shown != g.Level && shown != g.Level + 1) {
        Fail("lblLevel \"" + g.lblLevel.Caption + "\" with Level " + std::to_string(g.Level));
    }

    // The paddle stands between the walls, and only a step or New Game moves it.
    if (g.imgPaddle.Left < g.lftWall.Right() || g.imgPaddle.Right() > g.rhtWall.Left) {
        Fail("paddle out of the walls: Left " + FormatReal(g.imgPaddle.Left) + ", Width " +
             FormatReal(g.imgPaddle.Width));
    }
    if (!inStep && !newGame && !SamePlace(g.imgPaddle, prev.paddle)) {
        Fail("the paddle moved outside a step");
    }

    // The game states: no game, paused, and in play or waiting at the prompt.
    if (!now.inGame) {
        if (g.GameRunning || g.mnuPause.Enabled || now.paused || now.prompt ||
            g.lblPaused.Visible || g.imgPaddle.Visible) {
            Fail("no game in progress, yet something is running, shown or enabled");
        }
    } else if (now.paused) {
        if (g.GameRunning || !g.lblPaused.Visible || g.imgPaddle.Visible ||
            g.Ball(g.BallIndex).Visible || now.prompt || !g.mnuPause.Enabled) {
            Fail("paused, yet the game runs or the paddle or imgBall(BallIndex) is shown");
        }
    } else {
        if (!g.imgPaddle.Visible || g.lblPaused.Visible || !g.mnuPause.Enabled ||
            !(g.GameRunning || now.prompt)) {
            Fail("a game in progress is neither paused, running nor waiting for Space");
        }
    }

    // The ball in play stays in the playfield while it runs. Walls reverse a ball that overlaps
    // them but never push it out, so it may stand inside a wall by up to its travel; a strike at
    // the paddle's end beside a wall can send it one step deeper, hence twice the fastest
    // component seen in this game. A ball whose bottom passed the bottom wall is hidden at once.
    if (now.running) {
        if (now.mover < 0) {
            Fail("a running game with no ball in play");
        } else {
            if (indexFresh_ && now.mover != g.BallIndex) {
                Fail("BallIndex " + std::to_string(g.BallIndex) + " but ball " +
                     std::to_string(now.mover) + " is the highest shown");
            }
            const Sprite& ball = g.imgBall[now.mover];
            const float margin = 2.0f * speedBound_;
            if (ball.Left < g.lftWall.Right() - margin || ball.Right() > g.rhtWall.Left + margin ||
                ball.Top < g.topWall.Bottom() - margin || ball.Bottom() > g.botWall.Top) {
                Fail("ball " + std::to_string(now.mover) + " in play out of the playfield at " +
                     FormatReal(ball.Left) + ", " + FormatReal(ball.Top));
            }
        }
    }
    if (now.inGame && now.prompt) {
        const Sprite& ball = g.Ball(g.BallIndex);
        if (ball.Visible) Fail("the prompt is shown with imgBall(BallIndex) still in play");
        if (g.GameRunning) {
            // Waiting after a lost ball: it fell past the bottom wall, its successor is put by.
            if (!(ball.Bottom() > g.botWall.Top) || g.BallIndex == 0 ||
                g.Ball(g.BallIndex - 1).Visible) {
                Fail("waiting after a lost ball, but the ball was not lost past the bottom wall "
                     "or the next ball is still shown");
            }
        }
    }

    // Outside a step only New Game moves or lays anything; Pause and End Game only hide and show.
    if (!inStep && !newGame) {
        for (int i = 0; i < 8; ++i) {
            if (!SamePlace(g.imgBall[i], prev.balls[i])) {
                Fail("imgBall(" + std::to_string(i) + ") moved outside a step");
            }
        }
        if (now.bricks != prev.bricks) Fail("a brick changed outside a step");
        if (g.StepCount != prev.StepCount) Fail("StepCount changed outside a step");
    }

    // A hidden brick comes back only when a layout is laid: New Game, or the completion of a
    // level (which advances the displayed level); a layout shows all 90.
    const bool laid = newGame || (inStep && g.lblLevel.Caption != prev.levelCaption);
    int shownNow = 0;
    bool returned = false;
    for (std::size_t k = 0; k < now.bricks.size(); ++k) {
        shownNow += now.bricks[k].Visible;
        if (now.bricks[k].Visible && !prev.bricks[k].Visible) returned = true;
    }
    if (returned && !laid) Fail("a hidden brick came back within a level");
    if (laid && shownNow != 90) Fail("a new layout shows " + std::to_string(shownNow) + " bricks");

    if (inStep) CheckStep(now);
    prev_ = 1 - prev_;
}

// The rules of one step, from what the step started with (Prev()) and left (now).
void Invariants::CheckStep(const Snapshot& now) {
    const Game& g = g_;
    const Snapshot& prev = Prev();
    const bool ran = g.StepCount == prev.StepCount + 1;
    if (!ran && g.StepCount != prev.StepCount) Fail("StepCount jumped");

    // Bricks: at most one knocked out per step, scoring its row's points; drops hide others.
    const int scored = g.Score - prev.Score;
    bool scoredBrickFound = scored == 0;
    for (std::size_t k = 0; k < now.bricks.size(); ++k) {
        if (prev.bricks[k].Visible && !now.bricks[k].Visible && kRowPoints[k / 15] == scored) {
            scoredBrickFound = true;
        }
    }
    // The hit that clears a level is followed by the next layout in the same step.
    const bool laid = g.lblLevel.Caption != prev.levelCaption;
    if (scored > 3 || (scored > 0 && !scoredBrickFound && !laid)) {
        Fail("Score rose by " + std::to_string(scored) + " without a brick of that worth");
    }

    // The paddle moves only by the held arrow key, PaddleSpeed at most, towards its side; a
    // paddle widened back after a shrink may be pulled in from the right wall.
    const float dLeft = g.imgPaddle.Left - prev.paddle.Left;
    const bool widened = g.imgPaddle.Width > prev.paddle.Width;
    if (dLeft != 0 && !widened) {
        const bool rightWay =
            (prev.KeyHeld == key::Left && dLeft < 0) || (prev.KeyHeld == key::Right && dLeft > 0);
        if (!rightWay || std::abs(dLeft) > g.PaddleSpeed || !prev.paddle.Visible || prev.paused) {
            Fail("the paddle moved by " + FormatReal(dLeft) + " with key " +
                 std::to_string(prev.KeyHeld) + " held" +
                 (prev.paddle.Visible && !prev.paused ? "" : " while it was hidden"));
        }
    }

    if (!ran) {
        // Not a running step: only the paddle may have moved.
        const bool same = g.BallDX == prev.BallDX && g.BallDY == prev.BallDY && scored == 0 &&
                          g.PaddleHits == prev.PaddleHits && g.imgBall == prev.balls &&
                          now.bricks == prev.bricks;
        if (!same) Fail("a step that did not run changed the ball, the bricks or the score");
        return;
    }
    indexFresh_ = true; // the ball stage has named the ball in play

    if (prev.prompt) return; // the serve: the ball starts from the paddle, checked as it runs
    if (!prev.running || prev.mover < 0) {
        Fail("a running step from a game that was not running");
        return;
    }

    // The ball moved by exactly the velocity it had: no wall pushes it out.
    const Sprite& ball = g.Ball(g.BallIndex);
    const Sprite& from = prev.balls[prev.mover];
    const bool completed = g.lblLevel.Caption != prev.levelCaption ||
                           (g.Level == 45 && !AnyBrickVisible(g) && !now.inGame);
    const bool sameBall =
        g.BallIndex == prev.mover || (completed && prev.mover < 7 && g.BallIndex == prev.mover + 1);
    if (!sameBall) {
        Fail("ball " + std::to_string(prev.mover) + " was in play, BallIndex is now " +
             std::to_string(g.BallIndex));
        return;
    }
    if (ball.Left != Single(double(from.Left) + prev.BallDX) ||
        ball.Top != Single(double(from.Top) + prev.BallDY)) {
        Fail("the ball did not move by its velocity: from " + FormatReal(from.Left) + ", " +
             FormatReal(from.Top) + " by " + std::to_string(prev.BallDX) + ", " +
             std::to_string(prev.BallDY) + " to " + FormatReal(ball.Left) + ", " +
             FormatReal(ball.Top));
    }

    // A wall reverses a ball that overlaps it while moving towards it, and only then; a wall
    // bounce rules out a brick in the same step; only the paddle turns it otherwise.
    const bool intoLeft = prev.BallDX < 0 && ball.Left < g.lftWall.Right();
    const bool intoRight = prev.BallDX > 0 && ball.Right() > g.rhtWall.Left;
    const bool intoTop = prev.BallDY < 0 && ball.Top < g.topWall.Bottom();
    const bool wall = intoLeft || intoRight || intoTop;
    const bool brick = scored > 0;
    const bool paddle = g.PaddleHits != prev.PaddleHits;
    if (paddle && g.PaddleHits != prev.PaddleHits + 1) Fail("more than one paddle hit in a step");
    if (wall && brick) Fail("a wall and a brick both turned the ball in one step");
    if (g.BouncedThisStep != (wall || brick)) {
        Fail(std::string("BouncedThisStep is ") + (g.BouncedThisStep ? "set" : "clear") +
             (wall    ? " after a wall"
              : brick ? " after a brick"
                      : " with no wall or brick"));
    }
    if (!paddle) {
        const bool dxOk = (intoLeft || intoRight) ? g.BallDX == -prev.BallDX
                          : brick                 ? BrickHitComponent(prev.BallDX, g.BallDX)
                                                  : g.BallDX == prev.BallDX;
        const bool dyOk = intoTop ? g.BallDY == -prev.BallDY
                          : brick ? BrickHitComponent(prev.BallDY, g.BallDY)
                                  : g.BallDY == prev.BallDY;
        if (!dxOk || !dyOk) {
            Fail("velocity " + std::to_string(prev.BallDX) + ", " + std::to_string(prev.BallDY) +
                 " became " + std::to_string(g.BallDX) + ", " + std::to_string(g.BallDY));
        }
    } else if (ball.Visible && g.BallDY >= 0) {
        Fail("the paddle did not send the ball up");
    }

    // A ball leaves play only past the bottom wall, or with its level complete.
    if (!ball.Visible && !completed && !(ball.Bottom() > g.botWall.Top)) {
        Fail("the ball in play was hidden inside the playfield");
    }
}

} // namespace tarvolin::proof
