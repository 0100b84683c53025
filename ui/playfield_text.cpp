#include "ui/playfield_text.h"

namespace tarvolin::ui {

PlayState StateOf(const Model& m) {
    if (m.lblPaused.Visible) return PlayState::Paused;
    if (m.lblContinue.Visible) return PlayState::WaitingForSpace;
    if (m.GameRunning) return PlayState::InPlay;
    // A game whose last ball fell, or whose last level was won, is stopped before its box
    // opens and ended after it; New Game has set a level since the window opened.
    if (m.mnuEnd.Enabled || m.Level != 0) return PlayState::GameOver;
    return PlayState::NoGame;
}

int ExtraBalls(const Model& m) {
    int n = 0;
    for (int i = 0; i < int(m.imgBall.size()); ++i) {
        const Sprite& ball = m.imgBall[std::size_t(i)];
        n += ball.Visible && ball.Top == geometry::kReserveTop && ball.Left == ReserveLeft(i);
    }
    return n;
}

namespace {

// The prompts as the labels read, on one line.
const char* StateWords(PlayState state) {
    switch (state) {
    case PlayState::NoGame: return "No game";
    case PlayState::InPlay: return "In play";
    case PlayState::Paused: return "Paused";
    case PlayState::WaitingForSpace: return "Press Spacebar to Continue";
    case PlayState::GameOver: return "Game over";
    }
    return "";
}

// What the player can do next, by the game's keys.
const char* NextStep(PlayState state) {
    switch (state) {
    case PlayState::NoGame:
    case PlayState::GameOver: return "Ctrl+N starts a new game.";
    case PlayState::InPlay: return "The arrow keys move the paddle; Escape pauses.";
    case PlayState::Paused: return "Escape resumes.";
    case PlayState::WaitingForSpace: return "Space serves the next ball.";
    }
    return "";
}

} // namespace

std::string PlayfieldName(const Model& m) {
    return "Score: " + m.lblScore.Caption + ", Level: " + m.lblLevel.Caption +
           ", Extra Balls: " + std::to_string(ExtraBalls(m)) + ", " + StateWords(StateOf(m));
}

std::string PlayfieldDescription(const Model& m) {
    const PlayState state = StateOf(m);
    const int balls = ExtraBalls(m);
    return std::string("The playfield. ") + StateWords(state) + ". Score " + m.lblScore.Caption +
           ", level " + m.lblLevel.Caption + ", " + std::to_string(balls) + " extra " +
           (balls == 1 ? "ball" : "balls") + ". " + NextStep(state);
}

} // namespace tarvolin::ui
