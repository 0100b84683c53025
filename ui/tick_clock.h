// The pace of the game. The game timer asks for a tick every millisecond and every speed is a
// distance per step, so the pace is whatever tick rate the timer delivers. The desktop the game
// was made for served such a timer 64 times a second; this clock turns a monotonic clock into
// exactly that: tick k has its regular time at start + k * 15.625 ms, whatever the load on the
// machine.
//
// A key press may run the next tick before its regular time, so the player sees it answered at
// once. The ticks after it then run ahead of their regular times by a lead that shrinks by a
// sixteenth of a period each tick: the pace eases back onto the regular times instead of holding
// the picture still until the next regular time, which the eye would see as a stutter. The lead
// is never more than one period, so every second holds 64 ticks, one more or fewer.
//
// A press that comes before the regular time of the last tick run (the pace then already holds
// its one tick more) cannot have a tick at once: it gets one at that regular time, the moment the
// pace allows one, instead of at the next tick's time. So no press waits longer than the lead
// still to give back, and a press a quarter of a second after the last pulled tick, when the lead
// is all given back, never waits.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarvolin::ui {

class TickClock {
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
    // time, so the pace never runs more than one tick ahead; when it cannot be, none runs now and
    // the next tick falls due at the start of that period.
    int PullForward(TimePoint now);
    // When the next tick falls due.
    TimePoint Next() const { return Regular(delivered_ + 1) - lead_; }

  private:
    TimePoint Regular(std::int64_t tick) const;
    // One tick delivered at its time: the lead shrinks.
    void Deliver();

    TimePoint start_{};
    std::int64_t delivered_ = 0;
    Duration lead_{}; // how far the next tick runs ahead of its regular time
};

} // namespace tarvolin::ui
