#include "ui/tick_clock.h"

#include <algorithm>

namespace tarvolin::ui {

void TickClock::Start(TimePoint now) {
    start_ = now;
    delivered_ = 0;
}

int TickClock::Due(TimePoint now) {
    if (now < start_) return 0;
    const std::int64_t elapsed = (now - start_) / kPeriod; // ticks that have fallen due so far
    const std::int64_t behind = elapsed - delivered_;
    if (behind <= 0) return 0;
    delivered_ = elapsed; // beyond kMaxCatchUp, the rest of the backlog is dropped
    return static_cast<int>(std::min<std::int64_t>(behind, kMaxCatchUp));
}

int TickClock::PullForward(TimePoint now) {
    if (const int due = Due(now)) return due;
    // The slot of the next tick begins after the regular time of the last one delivered.
    if (now <= Next() - kPeriod) return 0;
    ++delivered_;
    return 1;
}

TickClock::TimePoint TickClock::Next() const {
    return start_ + std::chrono::duration_cast<Clock::duration>(kPeriod * (delivered_ + 1));
}

} // namespace tarvolin::ui
