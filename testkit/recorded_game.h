// A game played through the handlers as the window plays it, each event recorded as the window
// records it, into a recording in a fresh folder; and the runner that replays such a text.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "script/recording.h"
#include "script/script.h"
#include "testkit/logging_host.h"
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

// The runner as tarvolin-sim runs a script: the main window's model loaded from a fresh folder of
// high scores, then the script's lines; what it wrote, and its exit status.
struct Runner {
    TempFolder dir;
    LoggingHost host;
    Game g{host};
    std::string out, err;

    // start: a folder of high-score files to begin from (a recording's FILE.start/).
    explicit Runner(const std::filesystem::path& start = {}) {
        if (!start.empty()) std::filesystem::copy(start, dir.path());
        host.folder = dir.str();
        Form_Load(g);
    }
    int Run(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream o, e;
        const int status = script::Script(g, o).Run(in, e);
        out = o.str();
        err = e.str();
        return status;
    }
};

} // namespace tarvolin::testing
