// Paddle control and the main window's key handlers. Only one key is tracked, the one pressed
// last: the paddle moves while it is an arrow key and stops when it is released or another key
// is pressed.
#include "core/numeric.h"
#include "core/stages.h"
#include "flow/handlers.h"
#include "scores/store.h"

namespace tarvolin {

void Form_KeyDown(Game& g, std::int16_t KeyCode, std::int16_t Shift) {
    if (g.Ended) return;
    g.KeyHeld = KeyCode;
    if (g.mnuPause.Enabled && g.KeyHeld == key::Escape) mnuPause_Click(g);
    // Ctrl+X and Ctrl+F9, with Ctrl alone: save a game in progress and quit.
    if (Shift == key::Ctrl && (g.KeyHeld == key::X || g.KeyHeld == key::F9)) {
        if (g.mnuEnd.Enabled) SaveHighScore(g);
        EndProgram(g);
    }
}

void Form_KeyUp(Game& g, std::int16_t KeyCode, std::int16_t /*Shift*/) {
    if (g.Ended) return;
    if (KeyCode == g.KeyHeld) g.KeyHeld = 0;
}

void MovePaddle(Model& m) {
    Sprite& paddle = m.imgPaddle;
    // Each rule reads the geometry afresh, so it sees the Left the rule before it wrote. A
    // paddle that reaches or passes a wall in this step is set flush against it.
    const float leftEdge = m.lftWall.Right();
    const float rightEdge = m.rhtWall.Left;
    if (m.KeyHeld == key::Left) {
        if (leftEdge < paddle.Left) paddle.Left = Single(double(paddle.Left) - m.PaddleSpeed);
        if (!(leftEdge < paddle.Left)) paddle.Left = leftEdge;
    }
    if (m.KeyHeld == key::Right) {
        if (paddle.Right() < rightEdge) paddle.Left = Single(double(paddle.Left) + m.PaddleSpeed);
        if (!(paddle.Right() < rightEdge)) paddle.Left = Single(double(rightEdge) - paddle.Width);
    }
}

} // namespace tarvolin
