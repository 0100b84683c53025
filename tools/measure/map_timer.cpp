// tarvolin-map-timer: times a program from its launch to its first window on the X screen.
//
//   tarvolin-map-timer [--name TEXT] [--timeout S] COMMAND [ARG...]
//
// It asks the X server for the root window's SubstructureNotify events, starts COMMAND, and when
// the first top-level window is mapped (a MapNotify on the root window, menus and other
// override-redirect windows aside) prints one line on stdout:
//
//   MS PID CPU
//
// MS is the milliseconds from the exec of COMMAND to the MapNotify, PID the command's process
// id, CPU the milliseconds of processor time the program has used by then (all its threads, from
// /proc/PID/task/*/schedstat): unlike MS, it hardly grows when other programs share the cores. With
// --name, only a window whose title contains TEXT counts (under a window manager the title is
// looked for on the frame's children too). The clock starts in the child just before its exec, and
// stops when the event arrives: no sleeping, no polling of the window list.
//
// After the map it stays the command's parent until the command ends, passing on SIGTERM,
// SIGINT and SIGHUP. The command's standard output goes to standard error, so that stdout
// carries only that line. Its exit status is the command's (128 + the signal if a signal ended
// it); 2 for a usage error or no display, 3 if no window was mapped
// within --timeout seconds (default 30; the command is then killed), 4 if the command ended or
// could not start before a window was mapped.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

volatile sig_atomic_t child = 0;

void PassOn(int sig) {
    if (child > 0) kill(child, sig);
}

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
        &std::free);
    if (!r || r->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       xcb_get_property_value_length(r.get()));
}

// Whether window w, or a window below it (a window manager's frame holds the program's window),
// has a title that contains text.
bool TitleHas(xcb_connection_t* c, xcb_window_t w, const std::string& text, xcb_atom_t netName,
              int depth = 0) {
    for (xcb_atom_t name : {netName, xcb_atom_t(XCB_ATOM_WM_NAME)})
        if (name != XCB_ATOM_NONE && Property(c, w, name).find(text) != std::string::npos)
            return true;
    if (depth >= 2) return false;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr),
                                       &std::free);
    if (!tree) return false;
    const xcb_window_t* kids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (TitleHas(c, kids[i], text, netName, depth + 1)) return true;
    return false;
}

// The processor time the threads of process pid have used so far, in ms.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    double ns = 0;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        if (FILE* f = std::fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long run = 0;
            if (std::fscanf(f, "%llu", &run) == 1) ns += double(run);
            std::fclose(f);
        }
    }
    closedir(dir);
    return ns / 1e6;
}

int Status(int wstatus) {
    if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
    return 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tarvolin-map-timer [--name TEXT] [--timeout S] COMMAND [ARG...]\n");
    return 2;
}

// Starts argv in a child; returns its pid and the moment just before its exec, or pid -1.
pid_t Launch(char** argv, double& execMs) {
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(pipefd[0]);
        if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) _exit(127);
        const double t = NowMs();
        if (write(pipefd[1], &t, sizeof t) != sizeof t) _exit(127);
        execvp(argv[0], argv);
        const int err = errno;
        if (write(pipefd[1], &err, sizeof err) != sizeof err) _exit(127);
        _exit(127);
    }
    close(pipefd[1]);
    // The pipe closes on the exec; an errno on it means the exec failed.
    bool ok = read(pipefd[0], &execMs, sizeof execMs) == sizeof execMs;
    int err = 0;
    if (ok && read(pipefd[0], &err, sizeof err) == sizeof err) {
        std::fprintf(stderr, "tarvolin-map-timer: cannot run %s: %s\n", argv[0],
                     std::strerror(err));
        ok = false;
    }
    close(pipefd[0]);
    if (!ok) {
        int ws = 0;
        waitpid(pid, &ws, 0);
        return -1;
    }
    return pid;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string name;
    double timeout = 30;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string opt = argv[i];
        if (opt == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) return Usage();
        if (opt == "--name")
            name = argv[++i];
        else if (opt == "--timeout")
            timeout = std::atof(argv[++i]);
        else
            return Usage();
    }
    if (i >= argc) return Usage();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "tarvolin-map-timer: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program starts.
    if (xcb_generic_error_t* e = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask))) {
        std::fprintf(stderr, "tarvolin-map-timer: cannot watch the root window (error %d)\n",
                     e->error_code);
        std::free(e);
        return 2;
    }

    struct sigaction sa {};
    sa.sa_handler = PassOn;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);

    double execMs = 0;
    const pid_t pid = Launch(argv + i, execMs);
    if (pid < 0) return 4;
    child = pid;

    const double deadline = execMs + timeout * 1e3;
    bool mapped = false;
    int wstatus = 0;
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!mapped) {
        // Events already read from the socket first; then wait for more. The wait is cut short
        // now and then only to notice a program that ended without a window.
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            const double at = NowMs();
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (map->event == root && !map->override_redirect &&
                    (name.empty() || TitleHas(c, map->window, name, netName))) {
                    std::printf("%.1f %d %.1f\n", at - execMs, int(pid), CpuMs(pid));
                    std::fflush(stdout);
                    mapped = true;
                }
            }
            std::free(ev);
            if (mapped) break;
        }
        if (mapped) break;
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "tarvolin-map-timer: lost the display\n");
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            return 4;
        }
        if (waitpid(pid, &wstatus, WNOHANG) == pid) {
            std::fprintf(stderr, "tarvolin-map-timer: %s ended (status %d) without a window\n",
                         argv[i], Status(wstatus));
            return 4;
        }
        const double left = deadline - NowMs();
        if (left <= 0) {
            std::fprintf(stderr, "tarvolin-map-timer: no window within %.1f s\n", timeout);
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            return 3;
        }
        poll(&pfd, 1, static_cast<int>(std::min(left, 100.0)) + 1);
    }
    xcb_disconnect(c);

    while (waitpid(pid, &wstatus, 0) < 0)
        if (errno != EINTR) return 1;
    return Status(wstatus);
}
