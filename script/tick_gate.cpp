#include "script/tick_gate.h"

#include <algorithm>

namespace tarvolin::script {

void TickGate::Start() {
    Restart(false);
    Schedule();
}

void TickGate::Hold(HoldReason reason) {
    ++holds_[static_cast<std::size_t>(reason)];
    ++interruptions_;
    hooks_.disarm();
}

// When the last hold goes, the pace starts afresh: the time the box or the menu stood open is not
// made up for.
void TickGate::Release(HoldReason reason) {
    int& holds = holds_[static_cast<std::size_t>(reason)];
    holds = std::max(0, holds - 1);
    if (!Ticking()) return;
    Restart(false);
    Schedule();
}

void TickGate::Wake() {
    if (!sleeping_ || !Ticking() || hooks_.idle()) return;
    // The ticks slept through are not made up for: they would have done nothing.
    Restart(true);
    Schedule();
}

void TickGate::KeyPressed() {
    if (!Ticking()) return;
    Wake();
    if (sleeping_) return;
    Run(pace_.PullForward(hooks_.now()));
    Schedule();
}

void TickGate::Stop() {
    stopped_ = true;
    hooks_.disarm();
}

void TickGate::Fire() {
    if (!Ticking() || sleeping_) return;
    Run(pace_.Due(hooks_.now()));
    Schedule();
}

void TickGate::Run(int ticks) {
    const unsigned interruptions = interruptions_;
    for (int i = 0; i < ticks; ++i) {
        hooks_.tick();
        ++ticksRun_;
        // A tick that ended the program, or opened a box (Game Over, victory), ends the run.
        if (stopped_ || interruptions != interruptions_) break;
    }
}

// Arms the alarm for the next tick that falls due, or lets the clock sleep. The alarm is set for
// the tick's own time, not for a period after the last tick, so a late wake-up makes only that
// one tick late and the next is on its time again.
void TickGate::Schedule() {
    if (!Ticking()) return;
    if (hooks_.idle()) {
        hooks_.disarm();
        sleeping_ = true;
        return;
    }
    sleeping_ = false;
    wakeAt_ = pace_.Next();
    hooks_.arm(wakeAt_);
}

void TickGate::Restart(bool dueNow) {
    ++interruptions_;
    sleeping_ = false;
    const TimePoint now = hooks_.now();
    pace_.Start(dueNow ? now - TickPace::kPeriod : now);
}

} // namespace tarvolin::script
