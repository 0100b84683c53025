// New Game, Pause, End Game, Game Over, quitting, and the main window's load. Play itself happens
// in the game step, which runs all the time and acts on the state these handlers leave.
#include "flow/handlers.h"
#include "model/layouts.h"
#include "model/speeds.h"
#include "model/texts.h"
#include "scores/player_name.h"

namespace tarvolin {

void Form_Load(Game& g) {
    if (g.Ended) return;
    g.PlayerName = ReadPlayerName(g.host);
    g.WindowPicture = Picture::imgBack1;
    g.lblContinue.Caption = kContinueCaption;
    g.GameRunning = false;
    g.PaddleSpeed = kPaddleSpeeds[1].speed; // Medium, the item checked when the window opens
    // The window is shown by its owner; the board then opens over it.
    mnuHigh_Click(g);
}

void mnuNew_Click(Game& g) {
    if (g.mnuEnd.Enabled) SaveHighScore(g); // the game being abandoned still counts
    g.WindowPointer = MousePointer::hidden;
    g.WindowPicture = Picture::imgBack1;
    g.imgPaddle.Left = geometry::kPaddleLeft;
    g.imgPaddle.Width = geometry::kPaddleWidth;
    g.imgPaddle.Visible = true;
    g.lblContinue.Visible = false;
    g.lblPaused.Visible = false;
    g.mnuPause.Checked = false;
    g.mnuEnd.Enabled = true;
    g.mnuPause.Enabled = true;

    g.StepCount = 0;
    g.BallBoosted = false;
    g.PaddleShrunk = false;
    g.Level = 1;
    g.lblLevel.Caption = "1";
    g.lblScore.Caption = "0";
    g.Score = 0;
    g.PaddleHits = 0;
    g.ShiftDone = false;
    LayStandard(g);

    if (const BallSpeed* speed = ServeVelocity(g)) g.LowestSpeed = speed->code;
    // Three balls: two in the reserve row, the third on the paddle. It moves at the next step,
    // without waiting for Space.
    for (int i = 0; i < 8; ++i) {
        g.imgBall[i].Visible = i < 3;
        PlaceInReserve(g.imgBall[i], i);
    }
    PlaceOnPaddle(g.imgBall[2], g.imgPaddle);
    // The ball on the paddle is the ball in play from now on. The first running step would find
    // it anyway; naming it here keeps a Pause or End Game chosen before that step from acting on
    // the last game's ball slot (a pause that left the new ball showing, a resume that brought a
    // reserve ball into play, an End Game that left the ball on the field).
    g.BallIndex = 2;
    g.GameRunning = true;
}

namespace {

// A pause stops the game and hides the paddle and the ball; resuming brings them back, and
// everything goes on from where it stood.
void SetPaused(Game& g, bool paused) {
    g.mnuPause.Checked = paused;
    g.GameRunning = !paused;
    g.lblPaused.Visible = paused;
    g.imgPaddle.Visible = !paused;
    g.Ball(g.BallIndex).Visible = !paused;
    g.WindowPointer = paused ? MousePointer::arrow : MousePointer::hidden;
}

} // namespace

void mnuPause_Click(Game& g) {
    // A paused game resumes; a game waiting for Space cannot be paused.
    if (g.mnuPause.Checked || !g.lblContinue.Visible) SetPaused(g, !g.mnuPause.Checked);
}

void mnuEnd_Click(Game& g) {
    g.WindowPointer = MousePointer::arrow;
    g.mnuEnd.Enabled = false;
    g.imgPaddle.Visible = false;
    g.Ball(g.BallIndex).Visible = false;
    g.mnuPause.Checked = false;
    g.mnuPause.Enabled = false;
    g.GameRunning = false;
    g.lblContinue.Visible = false;
    g.lblPaused.Visible = false;
    g.KeyHeld = 0;
    SaveHighScore(g);
    // The score, the level, the bricks and the reserve row stay on screen until New Game.
}

void GameOver(Game& g) {
    g.GameRunning = false; // before the box: nothing moves while it is open
    g.host.ShowMessage(kGameOverText, kGameBoxTitle);
    mnuEnd_Click(g);
    mnuHigh_Click(g);
}

void mnuQuit_Click(Game& g) {
    if (g.mnuEnd.Enabled) SaveHighScore(g);
    EndProgram(g);
}

void Form_Unload(Game& g) {
    if (g.Ended) return;
    mnuQuit_Click(g);
}

} // namespace tarvolin
