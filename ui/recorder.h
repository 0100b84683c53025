// `tarvolin --record FILE`: the main window's events, as it hands them to the game's handlers,
// written to FILE in the scenario runner's language (script/recording.h), so that a game played
// in the window can be replayed exactly with tarvolin-sim, and a player can attach it to a bug
// report. The high-score files as they were when the recording began are copied into
// FILE.start/, the folder to replay it in.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include <QObject>
#include <QTimer>

#include "script/recording.h"
#include "script/session.h"

namespace tarvolin::ui {

// The folder beside a recording that holds the high-score files it began from: FILE.start.
std::string StartFolder(const std::string& recordingPath);

// Opens `recording` into `path` for a game whose high-score files live in `scoresFolder`. Empty
// when it is open; otherwise why not, the recording left closed and nothing touched: a file that
// cannot be made, one that is not a regular file, one of the two score files, and a path whose
// FILE.start would be the scores folder itself (the copy of the files would remove them).
std::string OpenRecording(script::Recording& recording, const std::string& path,
                          std::string_view version, const std::string& scoresFolder);

// Writes out what a session records: its lines gather in the recording and are written within
// half a second, so a second's play stays unwritten at most, and a game that sleeps wakes nothing.
class Recorder : public QObject {
  public:
    Recorder();
    // Records the session's events into `recording` (already open) from now on; `path` is its
    // file's.
    void Attach(script::Session& session, script::Recording& recording, std::string path);

    // The main window is about to load: the score files are copied as they stand before it does.
    void Loading(const std::string& scoresFolder);
    // The run is over: the session's recording ends with the final model, written out.
    void End(script::Session& session);

  private:
    void Soon();
    void Write();
    void Report(std::error_code error);

    script::Recording* recording_ = nullptr;
    std::string path_;
    QTimer timer_;
};

} // namespace tarvolin::ui
