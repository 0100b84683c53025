#include "web/page_clock.h"

#include <algorithm>
#include <chrono>

namespace tarvolin::web {

namespace {
script::TickGate::TimePoint Now() {
    return script::TickPace::Clock::now();
}
} // namespace

// The page's alarm is the timeout it sets from WakeIn() after every event, so arming and
// disarming need nothing here.
PageClock::PageClock(std::function<bool()> idle, std::function<void()> tick)
    : TickGate({.idle = std::move(idle),
                .tick = std::move(tick),
                .now = Now,
                .arm = [](script::TickGate::TimePoint) {},
                .disarm = [] {}}) {}

double PageClock::WakeIn() const {
    if (!Ticking() || Sleeping()) return -1;
    const auto wait = WakeAt() - Now();
    return std::max(0.0, std::chrono::duration<double, std::milli>(wait).count());
}

} // namespace tarvolin::web
