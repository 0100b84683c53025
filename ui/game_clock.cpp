#include "ui/game_clock.h"

#include <algorithm>

namespace tarvolin::ui {

GameClock::GameClock(std::function<bool()> idle, std::function<void()> tick, Now now,
                     QObject* parent)
    : QObject(parent), idle_(std::move(idle)), tick_(std::move(tick)), now_(std::move(now)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameClock::Fire);
}

void GameClock::Start() {
    Restart(false);
    Schedule();
}

void GameClock::Hold(HoldReason reason) {
    ++holds_[static_cast<std::size_t>(reason)];
    ++interruptions_;
    timer_.stop();
}

// When the last hold goes, the pace starts afresh: the time the box or the menu stood open is not
// made up for.
void GameClock::Release(HoldReason reason) {
    int& holds = holds_[static_cast<std::size_t>(reason)];
    holds = std::max(0, holds - 1);
    if (!Ticking()) return;
    Restart(false);
    Schedule();
}

void GameClock::Wake() {
    if (!sleeping_ || !Ticking() || idle_()) return;
    // The ticks slept through are not made up for: they would have done nothing.
    Restart(true);
    Schedule();
}

void GameClock::KeyPressed() {
    if (!Ticking()) return;
    Wake();
    if (sleeping_) return;
    Run(pace_.PullForward(now_()));
    Schedule();
}

void GameClock::Stop() {
    stopped_ = true;
    timer_.stop();
}

void GameClock::Fire() {
    if (!Ticking() || sleeping_) return;
    Run(pace_.Due(now_()));
    Schedule();
}

void GameClock::Run(int ticks) {
    const unsigned interruptions = interruptions_;
    for (int i = 0; i < ticks; ++i) {
        tick_();
        ++ticksRun_;
        // A tick that ended the program, or opened a box (Game Over, victory), ends the run.
        if (stopped_ || interruptions != interruptions_) break;
    }
}

// Arms the timer for the next tick that falls due, or lets the clock sleep.
void GameClock::Schedule() {
    if (!Ticking()) return;
    if (idle_()) {
        timer_.stop();
        sleeping_ = true;
        return;
    }
    sleeping_ = false;
    using namespace std::chrono;
    const auto wait = ceil<milliseconds>(pace_.Next() - now_()).count();
    timer_.start(static_cast<int>(std::max<milliseconds::rep>(0, wait)));
}

void GameClock::Restart(bool dueNow) {
    ++interruptions_;
    sleeping_ = false;
    const TimePoint now = now_();
    pace_.Start(dueNow ? now - script::TickPace::kPeriod : now);
}

} // namespace tarvolin::ui
