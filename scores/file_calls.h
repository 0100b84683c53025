// The file-system calls that read and write the high-score folder: every open, read, write,
// flush, close, rename, removal, lock and listing goes through this table, which holds the
// system's own calls; a test puts its own in their place to count the steps of a save, to make
// one of them fail, or to stop the process right after one, as a crash or a power cut would. So
// does the lstat that tells whether a score file is a link, since where a save writes depends on
// it. (Other look-ups, with stat, access or realpath, change nothing and go straight to the
// system.)
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace tarvolin {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, size_t count);
    ssize_t (*write)(int fd, const void* buf, size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*fstat)(int fd, struct stat* st);
    int (*lstat)(const char* path, struct stat* st);
    int (*fchmod)(int fd, mode_t mode);
    int (*flock)(int fd, int operation);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*rmdir)(const char* path);
    // The names in a folder, "." and ".." left out; -1 with errno set when it cannot be read.
    int (*list)(const char* folder, std::vector<std::string>& names);
};

// The system's calls.
const FileCalls& SystemFileCalls();

// The calls in use: the system's unless a test has put others in their place.
FileCalls& Files();

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, which a save reports as any
// other write error, instead of ending the program with SIGXFSZ: the limit would otherwise kill
// the game at its first save. Every program that writes files calls it as it starts.
void IgnoreFileSizeSignal();

} // namespace tarvolin
