// `tarvolin --record FILE`: the main window's events, as it hands them to the game's handlers,
// written to FILE in the scenario runner's language (script/recording.h), so that a game played
// in the window can be replayed exactly with tarvolin-sim, and a player can attach it to a bug
// report. The high-score table the game began from is kept in FILE.start/, the folder to replay
// it in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QObject>
#include <QTimer>

#include "model/game.h"
#include "model/model.h"
#include "script/recording.h"

namespace tarvolin::ui {

// The folder beside a recording that holds the high-score files it began from: FILE.start.
std::string StartFolder(const std::string& recordingPath);

// Opens `recording` into `path` for a game whose high-score files live in `scoresFolder`. Empty
// when it is open; otherwise why not, the recording left closed and nothing touched: a file that
// cannot be made, one that is not a regular file, one of the two score files or a name the
// table keeps for its own files, and a FILE.start that may not be written anew
// (script/start_folder.h).
std::string OpenRecording(script::Recording& recording, const std::string& path,
                          std::string_view version, const std::string& scoresFolder);

class Recorder : public QObject {
  public:
    Recorder();
    // Records into `recording` (already open) from now on; `path` is its file's.
    void Attach(script::Recording& recording, std::string path);
    bool Attached() const { return recording_ != nullptr; }

    // The main window loads: the table its first board reads is kept as the recording's start...
    void Loading(Game& g);
    // ... and the runner's script begins once it has.
    void Loaded(const Model& m);
    void Tick(const Model& m);
    void KeyDown(std::int16_t code, std::int16_t shift);
    void KeyUp(std::int16_t code, std::int16_t shift);
    void Click(std::string_view item);
    void Unload();
    // The run is over: the final model, and everything written out.
    void End(const Model& m);

  private:
    // Records one event, and writes it out soon.
    template <typename Event>
    void Note(Event&& event);
    void Write();

    script::Recording* recording_ = nullptr;
    std::string path_;
    bool startKept_ = false;
    QTimer timer_;
};

} // namespace tarvolin::ui
