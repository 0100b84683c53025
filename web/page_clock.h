// The game timer tmrAll as the page runs it, with the rules every front end shares
// (script::TickGate; script::TickPace gives the pace). The page has no timer of its own down
// here: after every event it asks WakeIn() and sets a single browser timeout for that long, or
// none at all while the clock sleeps, so an idle page costs no CPU.
#pragma once

#include <functional>

#include "script/tick_gate.h"

namespace tarvolin::web {

class PageClock : public script::TickGate {
  public:
    // idle: true while a tick now would change nothing. tick: runs one tick of the game.
    PageClock(std::function<bool()> idle, std::function<void()> tick);

    // Milliseconds until the next tick falls due, or -1 when no timeout is wanted (asleep, held or
    // stopped).
    double WakeIn() const;
};

} // namespace tarvolin::web
