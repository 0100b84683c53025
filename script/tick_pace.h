// The pace of the game: 64 ticks a second. Every speed is a distance per step, so the game's
// speeds are set by the rate at which ticks are delivered, and that rate is 64 a second: tick k
// has its regular time at start + k * 15.625 ms, taken from a monotonic clock, whatever the load
// on the machine. Whether ticks run at all is decided by script/tick_gate.h, which every front
// end's game clock is built on (the desktop's ui/game_clock.h, the page's web/page_clock.h): it
// wakes once for each time Next() names, asking Due() how many to run; this decides when. Every
// front end keeps the same pace, so it lives below them all and needs nothing but the
// standard library.
//
// A key press may run the next tick before its regular time, so the player sees it answered at
// once. No tick runs later than its regular time, nor a whole period or more before it, so every
// second from the start holds 64 ticks, one more at most (a tick pulled forward into it). After a
// tick pulled forward, each tick comes a period and a sixteenth after the one before until the pace
// is back on the regular times: the lead is given back a little each tick instead of holding the
// picture still until the next regular time, which the eye would see as a stutter.
//
// A press that comes before the regular time of the last tick run (the pace then already holds
// its one tick more) cannot have a tick at once: it gets one at that regular time, the moment the
// pace allows one, instead of a period and a sixteenth after the last tick. So no press waits
// longer than the lead still to give back, and a press a quarter of a second after the last
// pulled tick, when the lead is all given back, never waits.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarvolin::script {

class TickPace {
  public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using Duration = Clock::duration;
    static constexpr std::chrono::nanoseconds kPeriod{15'625'000}; // 1/64 s
    // A late wake-up catches up this many ticks at most; an older backlog is dropped, so a
    // stalled machine never replays a burst of steps.
    static constexpr int kMaxCatchUp = 3;
    // How much of a lead each tick gives back: the interval between two ticks grows by this
    // much at most while the pace returns to its regular times.
    static constexpr std::chrono::nanoseconds kLeadReturn = kPeriod / 16;

    // Starts counting afresh: the first tick falls due one period after now.
    void Start(TimePoint now);
    // How many ticks to run at now (0 to kMaxCatchUp); they count as delivered.
    int Due(TimePoint now);
    // The ticks to run at once for a key press at now: those already due, or else the next tick,
    // pulled forward from its time. A tick is pulled only within the period before its regular
    // time; when it cannot be, none runs now and the next tick falls due at the start of that
    // period.
    int PullForward(TimePoint now);
    // When the next tick falls due.
    TimePoint Next() const;

  private:
    TimePoint Regular(std::int64_t tick) const;
    // One tick delivered at now.
    void Deliver(TimePoint now);

    TimePoint start_{};
    std::int64_t delivered_ = 0;
    TimePoint last_{};        // when the last tick ran
    bool pressWaits_ = false; // a press waits for the tick the pace will allow next
};

} // namespace tarvolin::script
