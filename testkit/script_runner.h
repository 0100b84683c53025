// The scenario runner without its program, for tests that run a script or replay a recording.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "flow/handlers.h"
#include "script/script.h"
#include "testkit/logging_host.h"
#include "testkit/temp_folder.h"

namespace tarvolin::testing {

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
