// Where the two high-score files live, and what the running program reads to find them: its own
// folder and its environment.
//
// A copy run from a folder of the player's own (the default build, `make run`) keeps them in the
// program's folder, so score files already kept beside the program go on working. An installed
// copy cannot write its program's folder (/usr/games), so it keeps them in the player's data
// folder, as desktop programs do: $XDG_DATA_HOME/tarvolin, or ~/.local/share/tarvolin when
// XDG_DATA_HOME is unset, empty or not an absolute path. The home folder ~ is HOME when that is an
// absolute path, and the password database's otherwise. Only the folder differs: the same file
// names, the same bytes, the same merge.
#pragma once

#include <string>
#include <system_error>

namespace tarvolin {

enum class ScoresPlace {
    ProgramFolder, // beside the program
    DataFolder,    // in the player's data folder
};

// The folder that holds the running program's executable ("." when the system does not say).
std::string ProgramFolder();

// The value of an environment variable of this process; an unset one reads as the empty string.
// The window's host and the runner both serve the environment through it.
std::string EnvironmentValue(const std::string& name);

// The scores folder for a place. xdgDataHome and home are the values of XDG_DATA_HOME and HOME
// (empty when unset); with HOME empty or relative, the home folder comes from the password
// database.
std::string ScoresFolderFor(ScoresPlace place, const std::string& programFolder,
                            const std::string& xdgDataHome, const std::string& home);

// Creates a folder together with its missing parents, each folder it creates with mode 0700 (the
// player's scores are the player's own). True when the folder exists afterwards; otherwise
// false, with the reason in `error`.
bool MakeFolders(const std::string& path, std::error_code& error);

} // namespace tarvolin
