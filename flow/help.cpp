// Help > Rules of the Game and Help > About.
#include "flow/handlers.h"
#include "model/texts.h"

namespace tarvolin {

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
    ShowHelp(g, kCreditsText, kCreditsTitle);
}

} // namespace tarvolin
