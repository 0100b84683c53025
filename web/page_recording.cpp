#include "web/page_recording.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <utility>

#include "script/start_folder.h"

namespace tarvolin::web {

namespace {
// The version a recording names, as the game's own.
constexpr const char* kVersion = TARVOLIN_VERSION;
} // namespace

void PageRecording::Attach(script::Session& session, Game& g) {
    ::mkdir("/recording", 0755);
    std::error_code error;
    if (!recording_.Open(kRecordingPath, kVersion, error)) {
        std::fprintf(stderr, "tarvolin: the game is not recorded: %s\n", error.message().c_str());
        return;
    }
    // The lines gather in the recording and are written out when it ends: the page's file
    // system lives in memory, so an earlier write would keep nothing a later one does not.
    session.Record(recording_);
    g.BoardRead = [this](std::string_view scores, std::string_view names) {
        if (std::exchange(startKept_, true)) return;
        const std::string start = std::string(kRecordingPath) + ".start";
        if (const std::error_code e = script::WriteStartFolder(start, scores, names))
            std::fprintf(stderr, "tarvolin: the start of the recording is not kept: %s\n",
                         e.message().c_str());
    };
}

bool PageRecording::End(script::Session& session) {
    if (!recording_.Active()) return false;
    if (const std::error_code error = session.End()) {
        std::fprintf(stderr, "tarvolin: the recording stopped: %s\n", error.message().c_str());
        return false;
    }
    return true;
}

} // namespace tarvolin::web
