#include "ui/playfield_text.h"

#include "model/texts.h"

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

// A caption as a screen reader reads it: its lines joined into one.
std::string OneLine(std::string caption) {
    for (std::size_t at = caption.find("\r\n"); at != std::string::npos;
         at = caption.find("\r\n", at))
        caption.replace(at, 2, " ");
    return caption;
}

// What the game is doing, in the words of the caption that shows it on the playfield.
std::string StateWords(PlayState state) {
    switch (state) {
    case PlayState::NoGame: return kNoGameWords;
    case PlayState::InPlay: return kInPlayWords;
    case PlayState::Paused: return OneLine(kPausedCaption);
    case PlayState::WaitingForSpace: return OneLine(kContinueCaption);
    case PlayState::GameOver: return kGameOverWords;
    }
    return "";
}

// What the player can do next, by the game's keys.
const char* NextStep(PlayState state) {
    switch (state) {
    case PlayState::NoGame:
    case PlayState::GameOver: return kNewGameStep;
    case PlayState::InPlay: return kInPlayStep;
    case PlayState::Paused: return kPausedStep;
    case PlayState::WaitingForSpace: return kServeStep;
    }
    return "";
}

} // namespace

std::string PlayfieldName(const Model& m) {
    return std::string(kScoreLabel) + " " + m.lblScore.Caption + ", " + kLevelLabel + " " +
           m.lblLevel.Caption + ", " + kBallsLeftLabel + " " + std::to_string(ExtraBalls(m)) +
           ", " + StateWords(StateOf(m));
}

std::string PlayfieldDescription(const Model& m) {
    const PlayState state = StateOf(m);
    const int balls = ExtraBalls(m);
    return "The playfield. " + StateWords(state) + ". Score " + m.lblScore.Caption + ", level " +
           m.lblLevel.Caption + ", " + std::to_string(balls) + " extra " +
           (balls == 1 ? "ball" : "balls") + ". " + NextStep(state);
}

} // namespace tarvolin::ui
