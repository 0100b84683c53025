// A model as New Game leaves it, set up by hand so the tests of the model's stages need none of
// the handlers: level 1 laid out, the paddle at its place, imgBall(2) on the paddle and the two
// reserve balls below, the Medium serve, the game running.
#pragma once

#include "model/model.h"

namespace tarvolin::testing {

inline Model NewGameModel() {
    Model m;
    m.imgPaddle.Visible = true;
    m.mnuEnd.Enabled = m.mnuPause.Enabled = true;
    m.Level = 1;
    m.PaddleSpeed = 90;
    m.LowestSpeed = 2;
    m.BallDX = -32;
    m.BallDY = 32;
    for (int i = 0; i < 8; ++i) m.imgBall[i].Visible = i < 3;
    PlaceOnPaddle(m.imgBall[2], m.imgPaddle);
    m.BallIndex = 2;
    m.GameRunning = true;
    return m;
}

} // namespace tarvolin::testing
