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
    // Reads the recording and checks that FILE.start/ is there; nothing, with the reason in one
    // line in `error`, for a file that cannot be read, is no recording, or is a recording of a
    // newer format, and for a FILE.start/ that is missing.
    static std::unique_ptr<ReplayFile> Open(const std::string& path, std::string& error);
    // Copies FILE.start/ into a fresh temporary folder; false, with the reason, when it cannot.
    // Made once the application has started, so that a program that ends for want of a display
    // leaves no folder behind.
    bool CopyStart(std::string& error);

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The folder of the replay's high scores: the private copy ("" before CopyStart).
    std::string ScoresFolder() const { return folder_ ? folder_->path().toStdString() : ""; }

  private:
    ReplayFile() = default;

    std::string path_;
    std::vector<std::string> lines_;
    std::unique_ptr<QTemporaryDir> folder_; // removed with everything in it with the replay
};

} // namespace tarvolin::ui
