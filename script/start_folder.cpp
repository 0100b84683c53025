#include "script/start_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "scores/file_calls.h"
#include "scores/files.h"
#include "scores/journal.h"
#include "scores/pending.h"
#include "script/recording.h"
#include "script/write_all.h"

namespace tarvolin::script {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

bool SameFolder(const std::string& a, const std::string& b) {
    struct stat x, y;
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

// Whether two paths name one place: the same name in one folder, whatever names the folder.
bool SamePlace(const std::string& a, const std::string& b) {
    return NameOf(a) == NameOf(b) && SameFolder(FolderOf(a), FolderOf(b));
}

// The names in a folder; nothing with `error` set when it cannot be read.
std::vector<std::string> Names(const std::string& folder, std::error_code& error) {
    std::vector<std::string> names;
    if (SystemFileCalls().list(folder.c_str(), names) != 0) error = LastError();
    return names;
}

// Whether the file is a recording already: its first line names one.
bool IsRecording(const std::string& path) {
    const FileBytes file = ReadFileBytes(path, 4096);
    if (file.error || file.missing) return false;
    const std::string_view bytes = file.bytes;
    return RecordingFormat(bytes.substr(0, bytes.find_first_of("\r\n"))) > 0;
}

bool IsScoreFileName(const std::string& name) {
    return name == kScoresFile || name == kNamesFile;
}

std::error_code WriteFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return LastError();
    std::error_code error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && !error) error = LastError();
    return error;
}

// Removes a start folder with the two score files in it; it fails (ENOTEMPTY) where the folder
// holds anything else, which is then left as it is.
std::error_code RemoveStart(const std::string& folder) {
    for (const char* name : {kScoresFile, kNamesFile}) ::unlink((folder + "/" + name).c_str());
    return ::rmdir(folder.c_str()) == 0 ? std::error_code() : LastError();
}

} // namespace

std::string RecordingRefusal(const std::string& path, const std::string& start,
                             const std::string& scoresFolder) {
    const std::string name = NameOf(path);
    if (IsScoreFileName(name)) return "it is one of the game's high-score files";
    if (IsJournalName(name) || IsPendingName(name))
        return "the high-score folder keeps files of its own under that name";
    const TablePlace table = LocateTable(scoresFolder);
    for (const std::string& journal : JournalFiles(table)) {
        if (SamePlace(path, journal))
            return "the high-score folder keeps files of its own under that name";
    }

    if (SameFolder(start, scoresFolder) || SameFolder(start, table.home))
        return start + " would be the high-score folder";
    struct stat st;
    if (::lstat(start.c_str(), &st) != 0) return {}; // made new
    if (S_ISLNK(st.st_mode)) return start + " is a symbolic link";
    if (!S_ISDIR(st.st_mode)) return start + " is there and is not a folder";
    std::error_code error;
    const std::vector<std::string> names = Names(start, error);
    if (error) return "cannot read " + start + ": " + error.message();
    if (names.empty()) return {};
    for (const std::string& held : names) {
        struct stat file;
        if (!IsScoreFileName(held) || ::lstat((start + "/" + held).c_str(), &file) != 0 ||
            !S_ISREG(file.st_mode)) {
            return start + " holds other files than the high scores a recording began from";
        }
    }
    if (!IsRecording(path)) return start + " is there already and is not this recording's";
    return {};
}

std::error_code WriteStartFolder(const std::string& start, std::string_view scores,
                                 std::string_view names) {
    std::string made = start + ".new-XXXXXX";
    if (!::mkdtemp(made.data())) return LastError();
    std::error_code error = WriteFile(made + "/" + kScoresFile, scores);
    if (!error) error = WriteFile(made + "/" + kNamesFile, names);

    // The earlier start goes first: a real folder only, never through a link, holding nothing
    // but the two files (a folder holding more is not removed: rmdir fails).
    struct stat st;
    if (!error && ::lstat(start.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            error = std::make_error_code(std::errc::not_a_directory);
        } else {
            const std::vector<std::string> held = Names(start, error);
            for (const std::string& name : held) {
                if (!error && !IsScoreFileName(name))
                    error = std::make_error_code(std::errc::directory_not_empty);
            }
            if (!error) error = RemoveStart(start);
        }
    }
    // Renaming a folder fails over anything but a missing name or an empty folder.
    if (!error && ::rename(made.c_str(), start.c_str()) != 0) error = LastError();
    if (error) RemoveStart(made);
    return error;
}

} // namespace tarvolin::script
