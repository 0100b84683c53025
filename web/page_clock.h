// The game timer tmrAll as the page runs it, with the desktop's rules (script/tick_pace.h gives
// the pace): 64 ticks a second; asleep while no tick could change anything; held while a box or a
// menu is open, the time it stood open not made up for; a key press pulls the next tick forward;
// stopped for good once the game has ended. The page has no timer of its own down here: after
// every event it asks WakeIn() and sets a single browser timeout for that long, or none at all
// while the clock sleeps, so an idle page costs no CPU.
#pragma once

#include <array>
#include <functional>

#include "script/tick_pace.h"

namespace tarvolin::web {

class PageClock {
  public:
    using TimePoint = script::TickPace::TimePoint;
    enum class HoldReason { Box, Menu };

    // idle: true while a tick now would change nothing. tick: runs one tick of the game.
    PageClock(std::function<bool()> idle, std::function<void()> tick)
        : idle_(std::move(idle)), tick_(std::move(tick)) {}

    void Start();
    void Hold(HoldReason reason);
    void Release(HoldReason reason);
    // After every event: a sleeping clock that now has work to do wakes with a tick due at once.
    void Wake();
    // After a key press has been handled: runs the next tick now.
    void KeyPressed();
    void Stop();
    // The page's timeout has come: runs the ticks due.
    void Fire();

    bool Ticking() const { return !stopped_ && !Held(); }
    bool Held() const { return holds_[0] + holds_[1] > 0; }
    // Milliseconds until the next tick falls due, or -1 when no timeout is wanted (asleep, held or
    // stopped).
    double WakeIn();
    long long TicksRun() const { return ticksRun_; }

  private:
    static TimePoint Now() { return script::TickPace::Clock::now(); }
    void Run(int ticks);
    void Schedule();
    void Restart(bool dueNow);

    std::function<bool()> idle_;
    std::function<void()> tick_;
    script::TickPace pace_;
    std::array<int, 2> holds_{};
    bool stopped_ = false;
    bool sleeping_ = false;
    unsigned interruptions_ = 0;
    long long ticksRun_ = 0;
};

} // namespace tarvolin::web
