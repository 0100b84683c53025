#include "web/page_clock.h"

#include <algorithm>
#include <chrono>

namespace tarvolin::web {

void PageClock::Start() {
    Restart(false);
    Schedule();
}

void PageClock::Hold(HoldReason reason) {
    ++holds_[static_cast<std::size_t>(reason)];
    ++interruptions_;
}

// When the last hold goes, the pace starts afresh: the time the box or the menu stood open is not
// made up for.
void PageClock::Release(HoldReason reason) {
    int& holds = holds_[static_cast<std::size_t>(reason)];
    holds = std::max(0, holds - 1);
    if (!Ticking()) return;
    Restart(false);
    Schedule();
}

void PageClock::Wake() {
    if (!sleeping_ || !Ticking() || idle_()) return;
    // The ticks slept through are not made up for: they would have done nothing.
    Restart(true);
    Schedule();
}

void PageClock::KeyPressed() {
    if (!Ticking()) return;
    Wake();
    if (sleeping_) return;
    Run(pace_.PullForward(Now()));
    Schedule();
}

void PageClock::Stop() {
    stopped_ = true;
}

void PageClock::Fire() {
    if (!Ticking() || sleeping_) return;
    Run(pace_.Due(Now()));
    Schedule();
}

double PageClock::WakeIn() {
    if (!Ticking() || sleeping_) return -1;
    const auto wait = pace_.Next() - Now();
    return std::max(0.0, std::chrono::duration<double, std::milli>(wait).count());
}

void PageClock::Run(int ticks) {
    const unsigned interruptions = interruptions_;
    for (int i = 0; i < ticks; ++i) {
        tick_();
        ++ticksRun_;
        // A tick that ended the game's program, or opened a box (Game Over, victory), ends the run.
        if (stopped_ || interruptions != interruptions_) break;
    }
}

void PageClock::Schedule() {
    if (!Ticking()) return;
    sleeping_ = idle_();
}

void PageClock::Restart(bool dueNow) {
    ++interruptions_;
    sleeping_ = false;
    const TimePoint now = Now();
    pace_.Start(dueNow ? now - script::TickPace::kPeriod : now);
}

} // namespace tarvolin::web
