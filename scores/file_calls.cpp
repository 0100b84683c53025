/*
 * Gathers the system's own file calls into one constant table, and hands out a changeable copy of
 * it through Files(), so each caller of Files() sees any calls put in their place.
 */
#include "scores/file_calls.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarvolin {

namespace {

int OpenFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int ListFolder(const char* folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder);
    if (!dir) return -1;
    // readdir returns null both at the end and on an error, so only errno set afterwards tells the
    // two apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    // closedir may change errno, so the listing's own error is put back.
    errno = error;
    return error == 0 ? 0 : -1;
}

constexpr FileCalls kSystem = {OpenFile, ::read,  ::write,  ::fsync,  ::close, ::fstat,   ::lstat,
                               ::fchmod, ::flock, ::rename, ::unlink, ::rmdir, ListFolder};

} // namespace

const FileCalls& SystemFileCalls() {
    return kSystem;
}

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

FileCalls& Files() {
    // Copied from the system's table once, on the first call; anything put in its place then lasts
    // for the whole process.
    static FileCalls inUse = kSystem;
    return inUse;
}

} // namespace tarvolin
