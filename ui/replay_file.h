// `tarvolin --replay FILE`: the recording to watch, read and checked before any window opens, and
// the private copy of the high scores it started from (FILE.start/), in a temporary folder that
// goes when the replay is over. The replay's game reads and saves its scores there: the player's
// own score files are never read or written by a replay, nor is FILE.start/.
#pragma once

#include <memory>
#include <streambuf>
#include <string>

#include <QTemporaryDir>

namespace tarvolin::ui {

class ReplayFile {
  public:
    // Opens the recording, reads its first line and checks that FILE.start/ is there; nothing,
    // with the reason in one line in `error`, for a file that is not a regular file (a pipe would
    // hold the program up before any window, for ever if nothing writes to it), cannot be read,
    // is no recording, or is a recording of a newer format, and for a FILE.start/ that is missing.
    static std::unique_ptr<ReplayFile> Open(const std::string& path, std::string& error);
    ~ReplayFile();
    ReplayFile(const ReplayFile&) = delete;
    ReplayFile& operator=(const ReplayFile&) = delete;
    // Copies FILE.start/ into a fresh temporary folder; false, with the reason, when it cannot.
    // Made once the application has started, so that a program that ends for want of a display
    // leaves no folder behind.
    bool CopyStart(std::string& error);

    const std::string& Path() const { return path_; }
    // The recording from its first line, read as the replay goes: it is never held whole.
    std::streambuf& Input() { return *input_; }
    // The folder of the replay's high scores: the private copy ("" before CopyStart).
    std::string ScoresFolder() const { return folder_ ? folder_->path().toStdString() : ""; }

  private:
    ReplayFile() = default;

    std::string path_;
    int fd_ = -1;
    std::unique_ptr<std::streambuf> input_;
    std::unique_ptr<QTemporaryDir> folder_; // removed with everything in it with the replay
};

} // namespace tarvolin::ui
