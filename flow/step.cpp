// The game step. Every timer tick runs one step, and every tick after the first a second one
// nested at its end. Nothing is timed in seconds: every speed is a distance per step.
#include "flow/handlers.h"
#include "model/numeric.h"
#include "model/stages.h"

namespace tarvolin {

namespace {

// Stages 1-2 run the continue branch when this holds...
bool Serves(const Model& m) {
    return m.lblContinue.Visible && m.KeyHeld == key::Space;
}
// ... and otherwise the paddle control when this holds.
bool Steers(const Model& m) {
    return m.imgPaddle.Visible && !m.mnuPause.Checked;
}
// Stage 3: only a running step moves anything.
bool Running(const Model& m) {
    return m.GameRunning && !m.lblContinue.Visible;
}

// Stages 1 to 10 of one game step. Returns false when the tick must end at once: a cleared
// level or a lost last ball.
bool RunStages(Game& g) {
    // 1-2. Serve the next ball when Space is held at the prompt; otherwise steer the paddle,
    //      which also runs while the prompt waits, so the player can line up the serve.
    if (Serves(g)) {
        ContinueBranch(g);
    } else if (Steers(g)) {
        MovePaddle(g);
    }

    // 3. Only a running step moves anything: a game on, not paused, no prompt waiting.
    if (!Running(g)) return true;

    g.StepCount = Next32(g.StepCount); // 4. its parity paces the scrolling bricks
    MoveBricks(g);                     // 5. scroll or drop, by level
    MoveBall(g);                       // 6. ball in play, its move, left/right/top walls
    CheckBrickHits(g);                 // 7. one brick at most; score label
    if (!AnyBrickVisible(g)) {
        // 8. Level cleared: the tick ends here, with no second step.
        g.GameRunning = false;
        CompleteLevel(g);
        return false;
    }
    BouncePaddle(g); // 9. the paddle sends a falling ball back up
    if (BottomWall(g) == BallLoss::LastBall) {
        // 10. The last ball is lost: the game ends, and so does the tick.
        GameOver(g);
        return false;
    }
    return true;
}

void GameStep(Game& g) {
    const bool tickGoesOn = RunStages(g);
    if (g.AfterStep) g.AfterStep(g);
    if (!tickGoesOn) return;

    // 11. Every tick after the very first runs a second step, nested in the first.
    if (g.StepToggle) {
        g.StepToggle = false;
        GameStep(g);
    } else {
        g.StepToggle = true;
    }
}

} // namespace

void tmrAll_Timer(Game& g) {
    if (g.Ended) return;
    GameStep(g);
}

bool TickIsIdle(const Game& g) {
    if (g.Ended) return true;
    // The paddle control moves the paddle only while an arrow key is held.
    const bool arrowHeld = g.KeyHeld == key::Left || g.KeyHeld == key::Right;
    return g.StepToggle && !Serves(g) && !(Steers(g) && arrowHeld) && !Running(g);
}

} // namespace tarvolin
