// Help > Rules of the Game and Help > About, and the texts they show.
#include "flow/help.h"

#include "flow/handlers.h"

namespace tarvolin {

const std::string kRulesText =
    "Use the Arrow Keys to move the paddle.  Try to hit as many blocks as possible "
    "while keeping the ball from hitting the bottom of the playing field.  There are "
    "nine game levels with different configurations and features.  The nine levels keep "
    "repeating, though, with the paddle getting smaller with every cycle.  This results "
    "in a total of 45 playable game levels.  At the end of every level that you beat, you "
    "may earn an extra ball.  Use the Menu Bar controls to change the speed of the ball "
    "and paddle and to start, stop, pause, and resume your games (the ESC Key will also "
    "pause and resume).  On some of the levels, the speed of the ball and the size of the "
    "paddle will change automatically when certain conditions are met.  The top five "
    "player names and scores for each of the four regular ball speeds are saved.  For any "
    "given game, the "
    "speed under which your high score is saved is determined by the lowest ball speed "
    "used at any time during that game.";

// Credits name what the people of this project did; no invented names.
const std::string kCreditsText = "Programmed by the Tarvolin developers, Winter 2026\r\n"
                                 "\r\n"
                                 "Game concept and graphics by the Tarvolin developers, \r\n"
                                 "pictures drawn by the game's own art tool, Winter 2026\r\n"
                                 "\r\n"
                                 "Later editing by the Tarvolin developers,\r\n"
                                 "with thanks to every player, Winter 2026";

namespace {
// Help boxes pause a running game first; it stays paused when the box closes. A game waiting
// for Space keeps waiting (the pause refuses it).
void ShowHelp(Game& g, const std::string& text, const std::string& title) {
    if (g.GameRunning) mnuPause_Click(g);
    g.host.ShowMessage(text, title);
}
} // namespace

void mnuRules_Click(Game& g) {
    ShowHelp(g, kRulesText, kRulesTitle);
}
void mnuAbout_Click(Game& g) {
    ShowHelp(g, kCreditsText, "Tarvolin Credits");
}

} // namespace tarvolin
