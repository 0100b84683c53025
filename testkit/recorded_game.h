// A game played through the session as the window plays it, each event recorded as the window
// records it, into a recording in a fresh folder (testkit/script_runner.h replays such a text).
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "flow/menu.h"
#include "script/recording.h"
#include "script/session.h"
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
    script::Session session{g};

    RecordedGame() {
        std::error_code error;
        EXPECT_TRUE(rec.Open(path, "9.9", error)) << error.message();
        host.env["NWUSERNAME"] = "anna";
        session.Record(rec);
        session.Load();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) session.Tick();
    }
    void KeyDown(std::int16_t code, std::int16_t shift = 0) { session.KeyDown(code, shift); }
    void KeyUp(std::int16_t code, std::int16_t shift = 0) { session.KeyUp(code, shift); }
    void Click(const char* name) { session.Click(MenuCommandNamed(name)); }
    // The window is closed: the game in progress is saved, and the recording ends. Its text.
    std::string Close() {
        session.Unload();
        EXPECT_FALSE(session.End());
        return Contents(path);
    }
};

} // namespace tarvolin::testing
