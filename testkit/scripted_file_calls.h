// File calls for the high-score folder that a test scripts: each call is counted and traced, and
// one chosen call can fail with an error or end the process right after it has been made, as a
// crash or a power cut would. A slow disk is a delay in every fsync; a device that takes nothing
// is a write that returns 0; another copy of the game at work is the test's own action run just
// before a chosen call. While an object of this class lives its calls are in use; the system's
// come back when it goes.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "scores/file_calls.h"

namespace tarvolin::testing {

class ScriptedFileCalls {
  public:
    enum class Action { None, Fail, Exit, WriteNothing };
    // The status a process ended by Action::Exit leaves.
    static constexpr int kExited = 42;

    ScriptedFileCalls() {
        Shared() = {};
        Files() = {Open,   Read,  Write,  Fsync,  Close, Fstat, Lstat,
                   Fchmod, Flock, Rename, Unlink, Rmdir, List};
    }
    ~ScriptedFileCalls() { Files() = SystemFileCalls(); }
    ScriptedFileCalls(const ScriptedFileCalls&) = delete;
    ScriptedFileCalls& operator=(const ScriptedFileCalls&) = delete;

    // Call number `at` (from 1) fails with `error`, or ends the process once made.
    void FailAt(int at, int error = EIO) {
        Shared().at = at, Shared().action = Action::Fail, Shared().error = error;
    }
    void ExitAfter(int at) { Shared().at = at, Shared().action = Action::Exit; }
    // From call number `at` on, every write writes nothing and returns 0. A caller that took that
    // for progress would write for ever: after kSpinLimit such writes in a row the write fails
    // instead (EIO), and Spun() tells.
    static constexpr int kSpinLimit = 10000;
    void WritesNothingFrom(int at) { Shared().at = at, Shared().action = Action::WriteNothing; }
    bool Spun() const { return Shared().spun; }
    // Runs `action` just before each call is made, given the call's number and its trace: what
    // another copy of the game does meanwhile. The action's own file calls are the system's.
    void Before(std::function<void(int at, const std::string& call)> action) {
        Shared().before = std::move(action);
    }
    void SlowFsync(std::chrono::milliseconds delay) { Shared().fsyncDelay = delay; }
    // The process stops (SIGSTOP) at its first fsync, as one hung in the middle of a save.
    void StopAtFirstFsync() { Shared().stopAtFsync = true; }

    // The calls made so far, each as its name and its path or descriptor.
    int Count() const { return static_cast<int>(Shared().trace.size()); }
    const std::vector<std::string>& Trace() const { return Shared().trace; }
    std::string Call(int at) const {
        return at >= 1 && at <= Count() ? Shared().trace[static_cast<std::size_t>(at - 1)] : "none";
    }

  private:
    struct State {
        int at = 0, error = 0;
        Action action = Action::None;
        std::chrono::milliseconds fsyncDelay{0};
        bool stopAtFsync = false;
        int nothingWritten = 0;
        bool spun = false;
        std::function<void(int, const std::string&)> before;
        std::vector<std::string> trace;
    };
    static State& Shared() {
        static State s;
        return s;
    }
    // Counts a call; true when it is the one to fail, with errno set.
    static bool Fails(const std::string& call) {
        if (Shared().before) {
            const FileCalls scripted = Files();
            Files() = SystemFileCalls();
            Shared().before(static_cast<int>(Shared().trace.size()) + 1, call);
            Files() = scripted;
        }
        Shared().trace.push_back(call);
        const bool chosen = static_cast<int>(Shared().trace.size()) == Shared().at;
        if (chosen && Shared().action == Action::Fail) {
            errno = Shared().error;
            return true;
        }
        return false;
    }
    // After a call has been made: the process ends here when it was the chosen one.
    template <typename R>
    static R Made(R result) {
        if (static_cast<int>(Shared().trace.size()) == Shared().at &&
            Shared().action == Action::Exit) {
            ::_exit(kExited);
        }
        return result;
    }
    static const FileCalls& sys() { return SystemFileCalls(); }

    static int Open(const char* p, int f, mode_t m) {
        return Fails("open " + std::string(p)) ? -1 : Made(sys().open(p, f, m));
    }
    static ssize_t Read(int fd, void* b, size_t n) {
        return Fails("read " + std::to_string(fd)) ? -1 : Made(sys().read(fd, b, n));
    }
    static ssize_t Write(int fd, const void* b, size_t n) {
        if (Fails("write " + std::to_string(fd))) return -1;
        if (Shared().action == Action::WriteNothing &&
            static_cast<int>(Shared().trace.size()) >= Shared().at && n > 0) {
            if (++Shared().nothingWritten < kSpinLimit) return 0;
            Shared().spun = true;
            errno = EIO;
            return -1;
        }
        return Made(sys().write(fd, b, n));
    }
    static int Fsync(int fd) {
        if (Fails("fsync " + std::to_string(fd))) return -1;
        if (std::exchange(Shared().stopAtFsync, false)) ::raise(SIGSTOP);
        std::this_thread::sleep_for(Shared().fsyncDelay);
        return Made(sys().fsync(fd));
    }
    // A close that fails has still released its descriptor, as on Linux.
    static int Close(int fd) {
        const bool fails = Fails("close " + std::to_string(fd));
        const int result = Made(sys().close(fd));
        if (!fails) return result;
        errno = Shared().error;
        return -1;
    }
    static int Fstat(int fd, struct stat* st) {
        return Fails("fstat " + std::to_string(fd)) ? -1 : Made(sys().fstat(fd, st));
    }
    static int Lstat(const char* p, struct stat* st) {
        return Fails("lstat " + std::string(p)) ? -1 : Made(sys().lstat(p, st));
    }
    static int Fchmod(int fd, mode_t m) {
        return Fails("fchmod " + std::to_string(fd)) ? -1 : Made(sys().fchmod(fd, m));
    }
    static int Flock(int fd, int op) {
        return Fails("flock " + std::to_string(fd)) ? -1 : Made(sys().flock(fd, op));
    }
    static int Rename(const char* a, const char* b) {
        return Fails("rename " + std::string(a) + " " + b) ? -1 : Made(sys().rename(a, b));
    }
    static int Unlink(const char* p) {
        return Fails("unlink " + std::string(p)) ? -1 : Made(sys().unlink(p));
    }
    static int Rmdir(const char* p) {
        return Fails("rmdir " + std::string(p)) ? -1 : Made(sys().rmdir(p));
    }
    static int List(const char* p, std::vector<std::string>& names) {
        return Fails("list " + std::string(p)) ? -1 : Made(sys().list(p, names));
    }
};

} // namespace tarvolin::testing
