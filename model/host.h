// What the game needs from the world outside its model: message boxes, ending the program,
// the environment and the folder of the high-score files. The windows, the scenario runner and the
// tests each supply one, so all three drive the very same handlers.
#pragma once

#include <string>

namespace tarvolin {

class Host {
  public:
    virtual ~Host() = default;
    // A modal box with an OK button only and no icon; returns when the player has closed it.
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // Ends the program at once. The game stops handling events after it (see Game::Ended).
    virtual void EndProgram() = 0;
    // An environment variable; an unset one reads as the empty string.
    virtual std::string Environment(const std::string& name) = 0;
    // The folder that holds the two high-score files, without a trailing separator: the
    // program's own folder, or for an installed copy the player's data folder.
    virtual std::string ScoresFolder() = 0;
};

} // namespace tarvolin
