// The page's program: the main window's game, run by the page. The page's script (site/page.js)
// hands every event to the functions below, one at a time (a call that opens a box is suspended
// until the box is closed, and the script waits for it before handing on the next); each goes
// through the one entry point, script::Session, exactly as the window's events do. After every
// event the script asks for the frame and draws it only when it changed, and sets its timeout for
// the next tick, or none while the clock sleeps.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <emscripten.h>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "flow/welcome.h"
#include "model/texts.h"
#include "scores/file_calls.h"
#include "script/session.h"
#include "web/page_clock.h"
#include "web/page_frame.h"
#include "web/page_host.h"
#include "web/page_recording.h"
#include "web/page_replay.h"
#include "web/page_store.h"

using namespace tarvolin;
using namespace tarvolin::web;

namespace {

struct Page {
    explicit Page(std::string name)
        : host(std::move(name)), game(host), session(game),
          clock([this] { return replay ? replay->Idle() : TickIsIdle(game); },
                [this] { replay ? replay->Tick() : session.Tick(); }) {}
    PageHost host;
    Game game;
    script::Session session;
    PageClock clock;
    PageRecording recording;
    FrameWatch frame;
    std::unique_ptr<PageReplay> replay; // set while the page shows a recording
    std::vector<std::int16_t> keysDown;
    bool storageTold = false;
};

std::unique_ptr<Page> page;

// A box or a menu opens: the keys held count as released, as on the desktop, so the paddle does
// not run on while the player reads.
void ReleaseAllKeys() {
    for (std::int16_t code : std::exchange(page->keysDown, {})) page->session.KeyUp(code, 0);
}

void Covered(PageClock::HoldReason reason, bool open) {
    if (!open) return page->clock.Release(reason);
    page->clock.Hold(reason);
    ReleaseAllKeys();
}

void AfterEvent() {
    if (page->game.Ended) page->clock.Stop();
    page->clock.Wake();
}

void TellStorageRefused(const std::string& reason) {
    if (std::exchange(page->storageTold, true)) return;
    page->host.ShowMessage(kStorageRefusedText + reason + kStorageRefusedOutcome, kBoardTitle);
}

} // namespace

extern "C" {

// The page opens the main window for the player `name` (empty: the default name), recording
// the game when `record` is set.
EMSCRIPTEN_KEEPALIVE void tv_start(const char* name, int record) {
    page = std::make_unique<Page>(name);
    page->host.onBox = [](bool open) { Covered(PageClock::HoldReason::Box, open); };
    KeepScoresInBrowser(TellStorageRefused);
    if (record) page->recording.Attach(page->session, page->game);
}

// The page shows the recording in `path`, in a private copy of its start table in `folder`
// (the player's own scores are never read nor written). 0 when it can be read, else 1.
EMSCRIPTEN_KEEPALIVE int tv_replay(const char* path, const char* folder) {
    page = std::make_unique<Page>("");
    page->host.onBox = [](bool open) { Covered(PageClock::HoldReason::Box, open); };
    page->host.folder = folder;
    Files() = SystemFileCalls(); // a copy of the start in memory: no other tab has any part in it
    page->replay = std::make_unique<PageReplay>(page->game, path);
    return page->replay->Opened() ? 0 : 1;
}

// What the title bar adds during a replay; "" otherwise.
EMSCRIPTEN_KEEPALIVE const char* tv_replay_pace() {
    return page && page->replay ? page->replay->Pace() : "";
}

// PLAY: the main window loads (the board opens over it).
EMSCRIPTEN_KEEPALIVE void tv_load() {
    page->clock.Start();
    page->session.Load();
    AfterEvent();
}

// The page's timeout came: the ticks due run.
EMSCRIPTEN_KEEPALIVE void tv_fire() {
    page->clock.Fire();
    AfterEvent();
}

// Milliseconds until the clock wants its next timeout; -1 for none.
EMSCRIPTEN_KEEPALIVE double tv_wake_in() {
    return page->clock.WakeIn();
}

EMSCRIPTEN_KEEPALIVE long long tv_ticks() {
    return page->clock.TicksRun();
}

EMSCRIPTEN_KEEPALIVE void tv_key(int down, int code, int shift) {
    // During a replay the keys are the viewer's.
    if (page->replay) {
        page->replay->Key(down != 0, code, shift);
        return AfterEvent();
    }
    const auto c = static_cast<std::int16_t>(code), s = static_cast<std::int16_t>(shift);
    auto& held = page->keysDown;
    if (!down) {
        std::erase(held, c);
        page->session.KeyUp(c, s);
        return AfterEvent();
    }
    if (std::find(held.begin(), held.end(), c) == held.end()) held.push_back(c);
    page->session.KeyDown(c, s);
    AfterEvent();
    // Every press changes the key the next tick reads: that tick runs now.
    page->clock.KeyPressed();
}

// Focus left the page with a key held: the key counts as released.
EMSCRIPTEN_KEEPALIVE void tv_release_keys() {
    ReleaseAllKeys();
    AfterEvent();
}

// A menu command, by its place in the menu table.
EMSCRIPTEN_KEEPALIVE void tv_click(int index) {
    // A replay's game plays what its recording holds, and nothing else.
    if (page->replay || index < 0 || index >= static_cast<int>(kMenuCommands.size())) return;
    page->session.Click(kMenuCommands[static_cast<std::size_t>(index)]);
    AfterEvent();
}

// A menu of the bar opens (1) or closes (0): the game stands still while one is open.
EMSCRIPTEN_KEEPALIVE void tv_menu(int open) {
    Covered(PageClock::HoldReason::Menu, open != 0);
    AfterEvent();
}

// The player has left the page (its tab hidden, or the focus gone elsewhere): a running game
// waits for them, paused, as on the desktop, and resumes only by Escape or Pause. While a box or
// a menu holds the clock the page asks again when it has closed.
EMSCRIPTEN_KEEPALIVE void tv_away() {
    const Game& g = page->game;
    if (page->replay || page->clock.Held() || !g.GameRunning || g.Ended) return;
    // Handed over as the menu's command, so that a recording replays it.
    page->session.Click(MenuCommandNamed("mnuPause"));
    AfterEvent();
}

// The player closes the page's main window.
EMSCRIPTEN_KEEPALIVE void tv_unload() {
    page->session.Unload();
    AfterEvent();
}

// The welcome window's keys: 1 shows the rules, 2 ends the program, 0 is no key of its own.
EMSCRIPTEN_KEEPALIVE int tv_intro_key(int code, int shift) {
    return static_cast<int>(IntroKeyDown(code, shift));
}

// The frame's number, which changes only when what it shows has changed since it was last asked.
EMSCRIPTEN_KEEPALIVE int tv_frame() {
    return page->frame.Take(page->game);
}
EMSCRIPTEN_KEEPALIVE const float* tv_sprites() {
    return page->frame.Sprites();
}
EMSCRIPTEN_KEEPALIVE const char* tv_status() {
    return page->frame.Status();
}
// The menus, the labels' texts and the titles, as JSON, once.
EMSCRIPTEN_KEEPALIVE const char* tv_tables() {
    static const std::string tables = PageTables();
    return tables.c_str();
}

// Ends the recording with the final model; 0 when it was written in full, else 1 (why: on
// standard error).
EMSCRIPTEN_KEEPALIVE int tv_record_end() {
    return page->recording.End(page->session) ? 0 : 1;
}

} // extern "C"

int main() {
    return 0;
}
