#include "ui/replay_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <QDir>

#include "script/checkpoint.h"
#include "script/recording.h"
#include "ui/recorder.h"

namespace tarvolin::ui {

std::unique_ptr<ReplayFile> ReplayFile::Open(const std::string& path, std::string& error) {
    std::unique_ptr<ReplayFile> file(new ReplayFile);
    file->path_ = path;

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    for (std::string line; std::getline(in, line);) file->lines_.push_back(std::move(line));
    if (file->lines_.empty() || script::RecordingFormat(file->lines_[0]) == 0) {
        error = path + " is not a recording of a game (tarvolin --record FILE makes one)";
        return nullptr;
    }
    if (auto newer = script::Checker().Start(file->lines_[0])) {
        error = path + " is " + newer->message;
        return nullptr;
    }

    // The game begins from the high scores as they were when the recording began; without them
    // the replay would part from the recording at the first score saved or shown.
    std::error_code failure;
    if (!std::filesystem::is_directory(StartFolder(path), failure)) {
        error = "cannot replay " + path + " without " + path +
                ".start/, the high scores it began from: " +
                (failure ? failure.message() : std::string("not a folder"));
        return nullptr;
    }
    return file;
}

bool ReplayFile::CopyStart(std::string& error) {
    namespace fs = std::filesystem;
    folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                              QStringLiteral("/tarvolin-replay-XXXXXX"));
    if (!folder_->isValid()) {
        error = "cannot make a folder for the replay's high scores: " +
                folder_->errorString().toStdString();
        return false;
    }
    const fs::path start = StartFolder(path_), copy = ScoresFolder();
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(start, failure)) {
        if (entry.is_regular_file(failure))
            fs::copy_file(entry.path(), copy / entry.path().filename(), failure);
        if (failure) break;
    }
    if (failure) {
        error = "cannot copy " + start.string() + "/ for the replay: " + failure.message();
        return false;
    }
    return true;
}

} // namespace tarvolin::ui
