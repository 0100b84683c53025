#include "ui/tick_clock.h"

#include <algorithm>

namespace tarvolin::ui {

namespace {

constexpr TickClock::Duration kOnePeriod =
    std::chrono::duration_cast<TickClock::Duration>(TickClock::kPeriod);
constexpr TickClock::Duration kEasedInterval =
    std::chrono::duration_cast<TickClock::Duration>(TickClock::kPeriod + TickClock::kLeadReturn);

} // namespace

void TickClock::Start(TimePoint now) {
    start_ = now;
    delivered_ = 0;
    last_ = now; // as if a tick had run now on the pace
    pressWaits_ = false;
}

TickClock::TimePoint TickClock::Regular(std::int64_t tick) const {
    return start_ + std::chrono::duration_cast<Duration>(kPeriod * tick);
}

void TickClock::Deliver(TimePoint now) {
    ++delivered_;
    last_ = now;
    pressWaits_ = false;
}

// A waiting press's tick falls due the moment the pace allows one, a period before its regular
// time. Any other tick comes a period and a sixteenth after the last one, which gives a lead back
// gently, and never after its regular time.
TickClock::TimePoint TickClock::Next() const {
    const TimePoint regular = Regular(delivered_ + 1);
    if (pressWaits_) return regular - kOnePeriod;
    return std::min(regular, last_ + kEasedInterval);
}

int TickClock::Due(TimePoint now) {
    int ticks = 0;
    while (ticks < kMaxCatchUp && Next() <= now) {
        Deliver(now);
        ++ticks;
    }
    // The rest of the backlog is dropped: the pace goes on from the present.
    if (Next() <= now) delivered_ = (now - start_) / kPeriod;
    return ticks;
}

int TickClock::PullForward(TimePoint now) {
    if (const int due = Due(now)) return due;
    if (Regular(delivered_ + 1) - now >= kPeriod) {
        // The pace is a whole tick ahead already: the press's tick runs the moment it is not.
        pressWaits_ = true;
        return 0;
    }
    Deliver(now);
    return 1;
}

} // namespace tarvolin::ui
