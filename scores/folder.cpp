#include "scores/folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvolin {

namespace {

// The player's home folder: HOME when it is an absolute path. Otherwise, unset, empty or relative
// (which would put the scores under whatever folder the game was started from), the one the
// password database gives.
std::string HomeFolder(const std::string& home) {
    if (!home.empty() && home.front() == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

// A folder's path to put a name after: without trailing slashes, and empty for the root.
std::string WithoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

} // namespace

std::string ProgramFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

std::string EnvironmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string ScoresFolderFor(ScoresPlace place, const std::string& programFolder,
                            const std::string& xdgDataHome, const std::string& home) {
    if (place == ScoresPlace::ProgramFolder) return programFolder;
    // A relative XDG_DATA_HOME is not valid, and is passed over like an unset one.
    const std::string data = !xdgDataHome.empty() && xdgDataHome.front() == '/'
                                 ? WithoutTrailingSlashes(xdgDataHome)
                                 : WithoutTrailingSlashes(HomeFolder(home)) + "/.local/share";
    return data + "/tarvolin";
}

bool MakeFolders(const std::string& path, std::error_code& error) {
    error.clear();
    // Each folder on the way, from the top down; existing ones are left as they are.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            error.assign(errno, std::generic_category());
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

} // namespace tarvolin
