// The stages of one game step, each in its own file. They touch only the model: where a stage
// finds something the game flow must handle (the last ball lost), it reports it, and the step
// (tmrAll_Timer) acts on it in stage order. Tests call the stages one by one.
#pragma once

#include "model/model.h"

namespace tarvolin {

// Serves the next ball at the continue prompt (Space held).
void ContinueBranch(Model& m);
// Moves the paddle by the held arrow key and stops it flush against the side walls.
void MovePaddle(Model& m);
// Scrolls or drops the bricks on the levels that move them.
void MoveBricks(Model& m);
// Finds the ball in play, moves it and bounces it off the left, right and top walls.
void MoveBall(Model& m);
// Knocks out at most one brick the ball touches, bounces and scores; shows the score.
void CheckBrickHits(Model& m);
// Sends a falling ball that strikes the paddle back up at an angle set by where it struck.
void BouncePaddle(Model& m);

// What the bottom wall did to the ball in play.
enum class BallLoss {
    None,         // the ball is still in play
    ReserveTaken, // it fell: a reserve ball left the reserve row and the prompt waits for Space
    LastBall,     // the last ball fell: the game is over
};
// Takes a ball that fell past the bottom wall out of play.
BallLoss BottomWall(Model& m);

// Undoes a top-wall shrink: the paddle widens by half to the right, and is pulled back from the
// right wall if it no longer fits. Used at every serve and level completion.
void RestoreShrunkPaddle(Model& m);

} // namespace tarvolin
