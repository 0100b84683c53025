// The main window's event handlers: what the windows, the scenario runner and the tests call.
// Each runs to its end (through any message box the host shows) before the next event.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game.h"

namespace tarvolin {

// Window events.
void Form_Load(Game& g);   // once, when the main window is created and shown
void Form_Unload(Game& g); // the player closes the main window
void Form_KeyDown(Game& g, std::int16_t KeyCode, std::int16_t Shift);
void Form_KeyUp(Game& g, std::int16_t KeyCode, std::int16_t Shift);
void tmrAll_Timer(Game& g);

// Menu commands.
void mnuNew_Click(Game& g);
void mnuEnd_Click(Game& g);
void mnuPause_Click(Game& g);
void mnuQuit_Click(Game& g);
void mnuSlow_Click(Game& g);
void mnuMedium_Click(Game& g);
void mnuFast_Click(Game& g);
void mnuVfast_Click(Game& g);
void mnuSlowPaddle_Click(Game& g);
void mnuMedPaddle_Click(Game& g);
void mnuFastPaddle_Click(Game& g);
void mnuHigh_Click(Game& g);
void mnuRules_Click(Game& g);
void mnuAbout_Click(Game& g);

// Key codes and modifier bits of the keyboard events.
namespace key {
inline constexpr std::int16_t Space = 32, Escape = 27, Left = 37, Right = 39, R = 82, X = 88,
                              F9 = 120;
inline constexpr std::int16_t Shift = 1, Ctrl = 2, Alt = 4;
} // namespace key

// Every menu command by its element's name, with the item whose enabled state gates it.
struct MenuCommand {
    std::string_view name;
    MenuItem Model::*item;
    void (*click)(Game&);
};

inline constexpr std::array<MenuCommand, 14> kMenuCommands = {{
    {"mnuNew", &Model::mnuNew, mnuNew_Click},
    {"mnuEnd", &Model::mnuEnd, mnuEnd_Click},
    {"mnuPause", &Model::mnuPause, mnuPause_Click},
    {"mnuQuit", &Model::mnuQuit, mnuQuit_Click},
    {"mnuSlow", &Model::mnuSlow, mnuSlow_Click},
    {"mnuMedium", &Model::mnuMedium, mnuMedium_Click},
    {"mnuFast", &Model::mnuFast, mnuFast_Click},
    {"mnuVfast", &Model::mnuVfast, mnuVfast_Click},
    {"mnuSlowPaddle", &Model::mnuSlowPaddle, mnuSlowPaddle_Click},
    {"mnuMedPaddle", &Model::mnuMedPaddle, mnuMedPaddle_Click},
    {"mnuFastPaddle", &Model::mnuFastPaddle, mnuFastPaddle_Click},
    {"mnuHigh", &Model::mnuHigh, mnuHigh_Click},
    {"mnuRules", &Model::mnuRules, mnuRules_Click},
    {"mnuAbout", &Model::mnuAbout, mnuAbout_Click},
}};

// The player chooses a menu item: a disabled item does nothing, as in the window.
inline void Choose(Game& g, const MenuCommand& cmd) {
    if (!g.Ended && (g.*cmd.item).Enabled) cmd.click(g);
}

} // namespace tarvolin
