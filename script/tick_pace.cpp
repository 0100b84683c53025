#include "script/tick_pace.h"

#include <algorithm>

namespace tarvolin::script {

namespace {

constexpr TickPace::Duration kOnePeriod =
    std::chrono::duration_cast<TickPace::Duration>(TickPace::kPeriod);
constexpr TickPace::Duration kEasedInterval =
    std::chrono::duration_cast<TickPace::Duration>(TickPace::kPeriod + TickPace::kLeadReturn);

} // namespace

void TickPace::Start(TimePoint now) {
    start_ = now;
    delivered_ = 0;
    last_ = now; // as if a tick had run now on the pace
    pressWaits_ = false;
}

TickPace::TimePoint TickPace::Regular(std::int64_t tick) const {
    return start_ + std::chrono::duration_cast<Duration>(kPeriod * tick);
}

void TickPace::Deliver(TimePoint now) {
    ++delivered_;
    last_ = now;
    pressWaits_ = false;
}

// A waiting press's tick falls due the moment the pace allows one, a period before its regular
// time. Any other tick comes a period and a sixteenth after the last one, which gives a lead back
// gently, and never after its regular time.
TickPace::TimePoint TickPace::Next() const {
    const TimePoint regular = Regular(delivered_ + 1);
    if (pressWaits_) return regular - kOnePeriod;
    return std::min(regular, last_ + kEasedInterval);
}

int TickPace::Due(TimePoint now) {
    int ticks = 0;
    while (ticks < kMaxCatchUp && Next() <= now) {
        Deliver(now);
        ++ticks;
    }
    // The rest of the backlog is dropped: the pace goes on from the present.
    if (Next() <= now) delivered_ = (now - start_) / kPeriod;
    return ticks;
}

int TickPace::PullForward(TimePoint now) {
    if (const int due = Due(now)) return due;
    if (Regular(delivered_ + 1) - now >= kPeriod) {
        // The pace is a whole tick ahead already: the press's tick runs the moment it is not.
        pressWaits_ = true;
        return 0;
    }
    Deliver(now);
    return 1;
}

} // namespace tarvolin::script
