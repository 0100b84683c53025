// A game played through the handlers as the window plays it, each event recorded as the window
// records it, into a recording in a fresh folder (testkit/script_runner.h replays such a text).
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "script/recording.h"
#include "testkit/logging_host.h"
#include "testkit/script_runner.h"
#include "testkit/temp_folder.h"

namespace tarvolin::testing {

struct RecordedGame {
    TempFolder dir;
    std::string path = dir.str() + "/game.tarvolin";
    LoggingHost host;
    Game g{host};
    script::Recording rec;

    RecordedGame() {
        std::error_code error;
        EXPECT_TRUE(rec.Open(path, "9.9", error)) << error.message();
        host.env["NWUSERNAME"] = "anna";
        Form_Load(g);
        rec.Begin(g);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            rec.Tick(g);
            tmrAll_Timer(g);
        }
    }
    void KeyDown(std::int16_t code, std::int16_t shift = 0) {
        rec.KeyDown(code, shift);
        Form_KeyDown(g, code, shift);
    }
    void KeyUp(std::int16_t code, std::int16_t shift = 0) {
        rec.KeyUp(code, shift);
        Form_KeyUp(g, code, shift);
    }
    void Click(const char* name) {
        rec.Click(name);
        Choose(g, MenuCommandNamed(name));
    }
    // The window is closed: the game in progress is saved, and the recording ends. Its text.
    std::string Close() {
        rec.Unload();
        Form_Unload(g);
        rec.End(g);
        EXPECT_FALSE(rec.Write());
        return Contents(path);
    }
};

} // namespace tarvolin::testing
