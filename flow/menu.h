// The main window's menus, written once: every item with its element name, caption (with "&"
// before the access key), shortcut, check mark, place in the menu tree, handler and the model's
// item whose enabled state gates it and whose check mark it shows. The window builds its menu
// bar from these tables; the scenario runner, the bot and the fuzz target choose items by them.
#pragma once

#include <array>
#include <string_view>

#include "flow/handlers.h"

namespace tarvolin {

// The menus of the bar and their submenus, in the order they are built.
struct Menu {
    std::string_view name;    // element name: "mnuFile"
    std::string_view caption; // "&File"
    std::string_view parent;  // the menu it hangs from; empty for the menu bar
};

inline constexpr std::array<Menu, 5> kMenus = {{
    {"mnuFile", "&File", ""},
    {"mnuSpeed", "&Speed", ""},
    {"mnuBallSpeed", "Ball Speed", "mnuSpeed"},
    {"mnuPaddleSpeed", "Paddle Speed", "mnuSpeed"},
    {"mnuHelp", "&Help", ""},
}};

// Items of which exactly one is checked: choosing one unchecks the others.
enum class MenuGroup { None, BallSpeed, PaddleSpeed };

struct MenuCommand {
    std::string_view name;     // element name: "mnuNew"
    std::string_view caption;  // "New Game", "High Sc&ores"
    std::string_view shortcut; // in the portable text form "Ctrl+N", "F1"; empty for none
    std::string_view menu;     // the menu it stands in; empty for a command on the bar itself
    std::string_view separatorBefore; // a separator line's element name, drawn above the item
    bool checkable;
    MenuGroup group;
    MenuItem Model::*item; // gates the command (Enabled) and carries its check mark (Checked)
    void (*click)(Game&);
};

// Within each menu the items stand in this order. The fuzz corpora name commands by their place
// in this table: a new item goes at the end.
inline constexpr std::array<MenuCommand, 14> kMenuCommands = {{
    {"mnuNew", "New Game", "Ctrl+N", "mnuFile", "", false, MenuGroup::None, &Model::mnuNew,
     mnuNew_Click},
    {"mnuEnd", "End Game", "Ctrl+E", "mnuFile", "", false, MenuGroup::None, &Model::mnuEnd,
     mnuEnd_Click},
    {"mnuPause", "Pause", "Ctrl+P", "mnuFile", "mnuSep1", true, MenuGroup::None, &Model::mnuPause,
     mnuPause_Click},
    {"mnuQuit", "Exit", "Ctrl+X", "mnuFile", "mnuSep2", false, MenuGroup::None, &Model::mnuQuit,
     mnuQuit_Click},
    {"mnuSlow", "Slow", "F1", "mnuBallSpeed", "", true, MenuGroup::BallSpeed, &Model::mnuSlow,
     mnuSlow_Click},
    {"mnuMedium", "Medium", "F2", "mnuBallSpeed", "", true, MenuGroup::BallSpeed, &Model::mnuMedium,
     mnuMedium_Click},
    {"mnuFast", "Fast", "F3", "mnuBallSpeed", "", true, MenuGroup::BallSpeed, &Model::mnuFast,
     mnuFast_Click},
    {"mnuVfast", "Very Fast", "F4", "mnuBallSpeed", "", true, MenuGroup::BallSpeed,
     &Model::mnuVfast, mnuVfast_Click},
    {"mnuSlowPaddle", "Slow", "Ctrl+F1", "mnuPaddleSpeed", "", true, MenuGroup::PaddleSpeed,
     &Model::mnuSlowPaddle, mnuSlowPaddle_Click},
    {"mnuMedPaddle", "Medium", "Ctrl+F2", "mnuPaddleSpeed", "", true, MenuGroup::PaddleSpeed,
     &Model::mnuMedPaddle, mnuMedPaddle_Click},
    {"mnuFastPaddle", "Fast", "Ctrl+F3", "mnuPaddleSpeed", "", true, MenuGroup::PaddleSpeed,
     &Model::mnuFastPaddle, mnuFastPaddle_Click},
    {"mnuHigh", "High Sc&ores", "", "", "", false, MenuGroup::None, &Model::mnuHigh, mnuHigh_Click},
    {"mnuRules", "Rules of the Game", "Ctrl+R", "mnuHelp", "", false, MenuGroup::None,
     &Model::mnuRules, mnuRules_Click},
    {"mnuAbout", "About Tarvolin", "Ctrl+A", "mnuHelp", "", false, MenuGroup::None,
     &Model::mnuAbout, mnuAbout_Click},
}};

// The command of an element name, or null when there is none.
const MenuCommand* FindMenuCommand(std::string_view name);
// The command of an element name that must exist: an unknown name throws std::invalid_argument
// naming it.
const MenuCommand& MenuCommandNamed(std::string_view name);

// The player chooses a menu item: a disabled item does nothing, as in the window.
inline void Choose(Game& g, const MenuCommand& cmd) {
    if (!g.Ended && (g.*cmd.item).Enabled) cmd.click(g);
}

} // namespace tarvolin
