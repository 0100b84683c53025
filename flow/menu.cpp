/*
 * Finds a menu command by element name through a linear scan of kMenuCommands, returning the first
 * match.
 */
#include "flow/menu.h"

#include <stdexcept>
#include <string>

namespace tarvolin {

const MenuCommand* FindMenuCommand(std::string_view name) {
    for (const MenuCommand& cmd : kMenuCommands) {
        if (cmd.name == name) return &cmd;
    }
    return nullptr;
}

const MenuCommand& MenuCommandNamed(std::string_view name) {
    if (const MenuCommand* cmd = FindMenuCommand(name)) return *cmd;
    // The exception's message quotes the unmatched name.
    throw std::invalid_argument("no menu item named '" + std::string(name) + "'");
}

} // namespace tarvolin
