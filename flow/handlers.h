// The main window's event handlers: what the windows, the scenario runner and the tests call.
// Each runs to its end (through any message box the host shows) before the next event.
#pragma once

#include <cstdint>

#include "model/game.h"
#include "model/keys.h"

namespace tarvolin {

// Window events.
void Form_Load(Game& g);   // once, when the main window is created and shown
void Form_Unload(Game& g); // the player closes the main window
void Form_KeyDown(Game& g, std::int16_t KeyCode, std::int16_t Shift);
void Form_KeyUp(Game& g, std::int16_t KeyCode, std::int16_t Shift);
// The game timer: one game step, and in every tick after the first a second one nested in it.
void tmrAll_Timer(Game& g);
// True when a tick now would leave the whole model as it is: no step would serve, steer the
// paddle or run, and StepToggle is set, so the tick clears it and its second step sets it again.
// Between games, while paused, and at a prompt with no key held, the window's timer sleeps
// until an event makes this false.
bool TickIsIdle(const Game& g);

// Menu commands (the menu table in flow/menu.h binds them to their items).
void mnuNew_Click(Game& g);
void mnuEnd_Click(Game& g);
void mnuPause_Click(Game& g);
void mnuQuit_Click(Game& g);
void mnuSlow_Click(Game& g);
void mnuMedium_Click(Game& g);
void mnuFast_Click(Game& g);
void mnuVfast_Click(Game& g);
void mnuSlowPaddle_Click(Game& g);
void mnuMedPaddle_Click(Game& g);
void mnuFastPaddle_Click(Game& g);
void mnuHigh_Click(Game& g); // the high-score board
void mnuRules_Click(Game& g);
void mnuAbout_Click(Game& g);

// Procedures the handlers and the game step call.
// The end of a game in progress: Score merged into the high-score files under PlayerName and the
// slowest ball speed of the game. The first save of a run that fails tells the player in a box.
void SaveHighScore(Game& g);
// The last ball is lost: "Game Over!", then End Game (which saves the score) and the board.
void GameOver(Game& g);
// Closes the level just cleared (Level) and prepares the next, or declares victory after 45.
void CompleteLevel(Game& g);

} // namespace tarvolin
