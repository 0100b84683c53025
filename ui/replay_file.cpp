#include "ui/replay_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <QDir>

#include "script/checkpoint.h"
#include "script/fd_streams.h"
#include "script/recording.h"
#include "script/script.h"
#include "ui/recorder.h"

namespace tarvolin::ui {

std::unique_ptr<ReplayFile> ReplayFile::Open(const std::string& path, std::string& error) {
    std::unique_ptr<ReplayFile> file(new ReplayFile);
    file->path_ = path;

    // A file that is there is looked at before it is opened: opening a pipe waits for a writer,
    // and opening a device can act on it. Opened without waiting, and looked at again, in case
    // a pipe was put in its place meanwhile.
    const std::string notAFile = "cannot replay " + path + ": not a regular file";
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = notAFile;
        return nullptr;
    }
    file->fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file->fd_ < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::fstat(file->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = notAFile;
        return nullptr;
    }
    std::string first;
    try {
        script::FdInput in(file->fd_, path);
        if (!script::ReadLine(in, first) || script::RecordingFormat(first) == 0) {
            error = path + " is not a recording of a game (tarvolin --record FILE makes one)";
            return nullptr;
        }
    } catch (const std::system_error& e) {
        error = e.what();
        return nullptr;
    }
    if (auto newer = script::Checker().Start(first)) {
        error = path + " is " + newer->message;
        return nullptr;
    }
    // The replay reads the recording from its first line, which the runner checks again.
    if (::lseek(file->fd_, 0, SEEK_SET) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    file->input_ = std::make_unique<script::FdInput>(file->fd_, path);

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

ReplayFile::~ReplayFile() {
    if (fd_ >= 0) ::close(fd_);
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
