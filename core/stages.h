// The stages of one game step, each in its own file. tmrAll_Timer (step.cpp) calls them in
// their fixed order; tests call them one by one.
#pragma once

#include "core/game.h"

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
// Takes a ball that fell past the bottom wall out of play. Returns true when that was the last
// ball: GameOver has then run and the step must end at once.
bool BottomWall(Game& g);

} // namespace tarvolin
