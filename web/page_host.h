// What the game needs from the page: its message boxes are modal HTML dialogs, which the handler
// waits for as it waits for a window's box (the call is suspended through Asyncify until OK
// closes the dialog, so the handlers stay exactly as they are); ending the program shows the
// page's last screen; the player's name is the one the page keeps; the scores folder is a folder
// of the page's file system kept in the browser's storage (web/page_store.h).
#pragma once

#include <functional>
#include <string>

#include "model/host.h"

namespace tarvolin::web {

// The folder the two score files live in, mounted on the browser's IndexedDB.
inline constexpr const char* kScoresFolder = "/scores";
// The name a player who has chosen none plays under: a page has no login to take one from.
inline constexpr const char* kDefaultPlayerName = "PLAYER";

class PageHost : public Host {
  public:
    // The page's name for the player (blank for the default); read once, as the main window
    // loads, through the environment's variables as the desktop's are.
    explicit PageHost(std::string playerName) : playerName_(std::move(playerName)) {}

    void ShowMessage(const std::string& text, const std::string& title) override;
    void EndProgram() override;
    // Every variable the player's name may come from gives the page's name; the others are unset.
    std::string Environment(const std::string& name) override;
    std::string ScoresFolder() override { return folder; }

    // The scores folder: kScoresFolder, or a replay's private copy of its start.
    std::string folder = kScoresFolder;

    // Told as a box opens (true) and closes (false): the page holds its clock meanwhile.
    std::function<void(bool open)> onBox;

  private:
    std::string playerName_;
};

} // namespace tarvolin::web
