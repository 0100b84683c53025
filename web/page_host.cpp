/*
 * Answers the game's host calls from the page. A message box is awaited as the page's dialog, with
 * onBox told true before it opens and false after it closes, so the clock stays held for the whole
 * wait. Ending shows the page's end screen, and every player-name variable yields the page's name.
 */
#include "web/page_host.h"

#include <emscripten.h>

#include "scores/player_name.h"

namespace tarvolin::web {

namespace {

// Opens the page's modal dialog and resolves once the player has closed it.
EM_ASYNC_JS(void, ShowDialog, (const char* text, const char* title),
            { await Module.page.showBox(UTF8ToString(text), UTF8ToString(title)); });

EM_JS(void, ShowEnd, (), { Module.page.end(); });

} // namespace

void PageHost::ShowMessage(const std::string& text, const std::string& title) {
    if (onBox) onBox(true);
    ShowDialog(text.c_str(), title.c_str());
    if (onBox) onBox(false);
}

void PageHost::EndProgram() {
    ShowEnd();
}

std::string PageHost::Environment(const std::string& name) {
    for (const char* variable : kPlayerNameVariables)
        if (name == variable) return playerName_.empty() ? kDefaultPlayerName : playerName_;
    return {};
}

} // namespace tarvolin::web
