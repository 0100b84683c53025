// tarvolin-sleeper: a program that does nothing but sleep a millisecond at a time, to tell the
// machine's stalls from a program's. Run beside the game at the same priority, it needs no X
// server, no session bus and no file but its log: when it wakes much later than it asked to, the
// whole machine (or the processor it runs on) stood still, and a gap the game had at that moment
// was not the game's doing.
//
//   tarvolin-sleeper --seconds S --log FILE
//
// Writes a line "gap FROM TO" for each wake-up more than 5 ms after the one before, FROM and TO
// the monotonic clock in nanoseconds (the clock of the game's and the floor's logs), and ends
// after S seconds or when it is told to.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

int Usage() {
    std::fprintf(stderr, "usage: tarvolin-sleeper --seconds S --log FILE\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    double seconds = 0;
    const char* path = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--log") == 0)
            path = argv[i + 1];
        else
            return Usage();
    }
    if (argc % 2 == 0 || seconds <= 0 || !path) return Usage();
    std::FILE* log = std::fopen(path, "w");
    if (!log) {
        std::fprintf(stderr, "tarvolin-sleeper: cannot write %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    constexpr long long kGap = 5'000'000;
    const long long end = Now() + static_cast<long long>(seconds * 1e9);
    const timespec oneMs{0, 1'000'000};
    for (long long last = Now(); last < end;) {
        nanosleep(&oneMs, nullptr);
        const long long now = Now();
        if (now - last > kGap) {
            // Written at once: the script may end the sleeper when the program beside it ends.
            std::fprintf(log, "gap %lld %lld\n", last, now);
            std::fflush(log);
        }
        last = now;
    }
    return std::fclose(log) == 0 ? 0 : 1;
}
