// The scenario runner without its program, for tests that run a script or replay a recording,
// and the comparison of a replay's model with the recorded game's.
#pragma once

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "flow/handlers.h"
#include "script/fields.h"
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

// The first of `dump`'s fields in which two models differ, as "NAME: A vs B" with the values as
// `dump` writes them; nothing when they agree field for field: what a replay's test reports.
inline std::optional<std::string> FirstDifference(const Model& a, const Model& b) {
    const std::vector<std::string>& names = script::FieldNames();
    const std::vector<std::string> va = script::FieldValues(a), vb = script::FieldValues(b);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (va[i] != vb[i]) return names[i] + ": " + va[i] + " vs " + vb[i];
    return std::nullopt;
}

} // namespace tarvolin::testing
