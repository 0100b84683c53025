// The pace of the game. The game timer asks for a tick every millisecond and every speed is a
// distance per step, so the pace is whatever tick rate the timer delivers. The desktop the game
// was made for served such a timer 64 times a second; this clock turns a monotonic clock into
// exactly that: tick k falls due at start + k * 15.625 ms, whatever the load on the machine.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarvolin::ui {

class TickClock {
  public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    static constexpr std::chrono::nanoseconds kPeriod{15'625'000}; // 1/64 s
    // A late wake-up catches up this many ticks at most; an older backlog is dropped, so a
    // stalled machine never replays a burst of steps.
    static constexpr int kMaxCatchUp = 3;

    // Starts counting afresh: the first tick falls due one period after now.
    void Start(TimePoint now);
    // How many ticks to run at now (0 to kMaxCatchUp); they count as delivered.
    int Due(TimePoint now);
    // The ticks to run at once for a key press at now: those already due, or else the next tick,
    // pulled forward from its regular time. Tick k may be pulled into its own slot only, the
    // span after the regular time of tick k - 1, so at most one tick is pulled per slot and the
    // tick after it stays due at its regular time: the pace over a second is unchanged.
    int PullForward(TimePoint now);
    // When the next tick falls due.
    TimePoint Next() const;

  private:
    TimePoint start_{};
    std::int64_t delivered_ = 0;
};

} // namespace tarvolin::ui
