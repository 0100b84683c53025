// The playfield as a screen reader tells it: the score, the level, the extra balls and what the
// game is doing, in words, as the status strip and the prompts show them on the screen. The
// playfield is one widget that draws everything itself, so without this it is a nameless box.
#pragma once

#include <string>

#include "model/model.h"

namespace tarvolin::ui {

// What the game is doing, as the player sees it.
enum class PlayState { NoGame, InPlay, Paused, WaitingForSpace, GameOver };
PlayState StateOf(const Model& m);

// The extra balls waiting in the status strip's reserve row.
int ExtraBalls(const Model& m);

// The playfield's accessible name: short, read when the game gets the keyboard and whenever it
// changes, e.g. "Score: 120, Level: 3, Extra Balls: 2, Paused".
std::string PlayfieldName(const Model& m);
// Its accessible description: the same in sentences, with the key that goes on from there.
std::string PlayfieldDescription(const Model& m);

} // namespace tarvolin::ui
