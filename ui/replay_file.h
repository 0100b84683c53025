// `tarvolin --replay FILE`: the recording to watch, read and checked before any window opens, and
// the private copy of the high scores it started from (FILE.start/), in a temporary folder that
// goes when the replay is over. The replay's game reads and saves its scores there: the player's
// own score files are never read or written by a replay, nor is FILE.start/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

namespace tarvolin::ui {

class ReplayFile {
  public:
    // Reads the recording and copies FILE.start/; nothing, with the reason in one line in
    // `error`, for a file that cannot be read, is no recording, or is a recording of a newer
    // format, and for a FILE.start/ that is missing or cannot be copied.
    static std::unique_ptr<ReplayFile> Open(const std::string& path, std::string& error);

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The folder of the replay's high scores: the private copy.
    std::string ScoresFolder() const { return folder_.path().toStdString(); }

  private:
    explicit ReplayFile(const QString& folderTemplate) : folder_(folderTemplate) {}

    std::string path_;
    std::vector<std::string> lines_;
    QTemporaryDir folder_; // removed with everything in it when the replay is over
};

} // namespace tarvolin::ui
