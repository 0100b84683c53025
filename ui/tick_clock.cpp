#include "ui/tick_clock.h"

#include <algorithm>

namespace tarvolin::ui {

void TickClock::Start(TimePoint now) {
    start_ = now;
    delivered_ = 0;
    lead_ = {};
}

TickClock::TimePoint TickClock::Regular(std::int64_t tick) const {
    return start_ + std::chrono::duration_cast<Duration>(kPeriod * tick);
}

void TickClock::Deliver() {
    ++delivered_;
    lead_ = std::max(Duration{}, lead_ - std::chrono::duration_cast<Duration>(kLeadReturn));
}

int TickClock::Due(TimePoint now) {
    int ticks = 0;
    while (ticks < kMaxCatchUp && Next() <= now) {
        Deliver();
        ++ticks;
    }
    if (Next() <= now) {
        // The rest of the backlog is dropped: the pace goes on from the present.
        delivered_ = (now - start_) / kPeriod;
        lead_ = {};
    }
    return ticks;
}

int TickClock::PullForward(TimePoint now) {
    if (const int due = Due(now)) return due;
    const TimePoint regular = Regular(delivered_ + 1);
    if (regular - now >= kPeriod) {
        // The pace is a whole tick ahead already: the press's tick runs the moment it is not.
        lead_ = std::chrono::duration_cast<Duration>(kPeriod);
        return 0;
    }
    ++delivered_;
    // The ticks that follow keep the lead this one took, and give it back a little each.
    lead_ = std::max(Duration{}, regular - now - std::chrono::duration_cast<Duration>(kLeadReturn));
    return 1;
}

} // namespace tarvolin::ui
