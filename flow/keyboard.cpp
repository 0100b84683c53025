// The main window's key handlers. Only one key is tracked, the one pressed last (KeyHeld); the
// paddle control of the game step reads it. Escape pauses and resumes; Ctrl+X and Ctrl+F9 save
// a game in progress and quit.
#include "flow/handlers.h"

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

} // namespace tarvolin
