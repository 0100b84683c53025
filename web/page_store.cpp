#include "web/page_store.h"

#include <algorithm>
#include <sys/file.h>
#include <vector>

#include <emscripten.h>

#include "scores/file_calls.h"

namespace tarvolin::web {

namespace {

// Waits for the page's Web Lock, then loads the scores folder from IndexedDB. 0 when loaded;
// otherwise 1 with the reason in `why` (the lock is held all the same).
EM_ASYNC_JS(int, TakeStore, (char* why, int room),
            { return await Module.page.store.take(why, room); });

// Writes the scores folder back to IndexedDB, then lets the Web Lock go. 0 or 1 as above.
EM_ASYNC_JS(int, LetStoreGo, (char* why, int room),
            { return await Module.page.store.letGo(why, room); });

std::vector<int> lockedFds;
std::function<void(const std::string&)> tellRefusal;

constexpr int kRoom = 256;

void Told(int failed, const char* why) {
    if (failed && tellRefusal) tellRefusal(why);
}

int LockStore(int fd, int operation) {
    if (!(operation & LOCK_EX)) return SystemFileCalls().flock(fd, operation);
    if (std::find(lockedFds.begin(), lockedFds.end(), fd) != lockedFds.end()) return 0;
    lockedFds.push_back(fd);
    if (lockedFds.size() > 1) return 0; // one folder under two names: one lock
    char why[kRoom] = "";
    Told(TakeStore(why, kRoom), why);
    return 0;
}

int CloseAndLetGo(int fd) {
    const int closed = SystemFileCalls().close(fd);
    const auto held = std::find(lockedFds.begin(), lockedFds.end(), fd);
    if (held != lockedFds.end()) {
        lockedFds.erase(held);
        if (lockedFds.empty()) {
            char why[kRoom] = "";
            Told(LetStoreGo(why, kRoom), why);
        }
    }
    return closed;
}

} // namespace

void KeepScoresInBrowser(std::function<void(const std::string& reason)> tell) {
    tellRefusal = std::move(tell);
    Files().flock = LockStore;
    Files().close = CloseAndLetGo;
}

} // namespace tarvolin::web
